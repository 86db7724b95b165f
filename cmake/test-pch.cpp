// Compiled only to build the precompiled GoogleTest and gmock headers the test programs share.
