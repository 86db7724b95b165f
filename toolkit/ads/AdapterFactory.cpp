/*
 * Holds one process-wide factory and refills it with AddDefaultAdapter whenever empty.
 */
#include "toolkit/ads/AdapterFactory.h"

namespace VornToolKit {

AdapterFactory& CurrentAdapterFactory() {
    static AdapterFactory factory;
    if (!factory) factory = AddDefaultAdapter;
    return factory;
}

}  // namespace VornToolKit
