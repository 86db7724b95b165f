/*
 * Builds the host's panel from its template in Awake and keeps a reference to it.
 */
#include "toolkit/ads/NativePanelHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Template.h"
#include "engine/resources/Resources.h"
#include "toolkit/ads/NativePanel.h"

namespace VornToolKit {

VORN_REFLECT(NativePanelHost) { r.Field("panelTemplate", &NativePanelHost::panelTemplate); }

void NativePanelHost::Awake() {
    // Without a template the host logs an error and panel stays empty, so users of panel must
    // check it.
    if (!panelTemplate) {
        engine::log::Error("NativePanelHost on " + gameObject().name() + ": no panel template");
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*panelTemplate, &transform());
    panel = copy.GetComponent<NativePanel>();
}

}  // namespace VornToolKit
