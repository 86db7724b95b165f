#include "tests/support/HeadlessFixture.h"
