#pragma once
// The "FacebookDataSettings" settings record. Authored with the game; the Facebook wrapper starts
// the SDK whatever it says, so nothing reads it at run time yet.
namespace VornToolKit {

struct FacebookDataSettings {
    bool enableFacebook = false;
};

}  // namespace VornToolKit
