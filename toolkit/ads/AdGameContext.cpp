/*
 * Creates the shared context on the first Get() call.
 */
#include "toolkit/ads/AdGameContext.h"

namespace VornToolKit {

AdGameContext& AdGameContext::Get() {
    static AdGameContext context;
    return context;
}

}  // namespace VornToolKit
