#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scenario/Runner.h"
#include "sdk/adsim/AdScreen.h"

namespace sdk::adsim {

using engine::scenario::Runner;

// "ad wait [timeout S]": until a full-screen advert is on screen (default 30 s).
// "ad close": the close button, once the countdown allows (waits for it, as a player would).
// "ad click": the advert itself.
void AddScenarioSteps() {
    Runner::AddStep("ad", [](const std::vector<std::string>& args, double elapsed,
                             std::string& error) {
        const std::string what = args.empty() ? "" : args[0];
        if (what == "wait") {
            double timeout = 30;
            if (args.size() == 3 && args[1] == "timeout") timeout = std::atof(args[2].c_str());
            if (AdScreen::fullScreenShowing()) return Runner::StepResult::Next;
            if (elapsed < timeout) return Runner::StepResult::Wait;
            error = "no advert showed within " + std::to_string(timeout) + " s";
            return Runner::StepResult::Fail;
        }
        if (what == "close") {
            if (AdScreen::PressClose(error)) return Runner::StepResult::Next;
            if (AdScreen::fullScreenShowing()) return Runner::StepResult::Wait;
            return Runner::StepResult::Fail;
        }
        if (what == "click")
            return AdScreen::Click(error) ? Runner::StepResult::Next : Runner::StepResult::Fail;
        error = "expects wait, close or click";
        return Runner::StepResult::Fail;
    });
}

}  // namespace sdk::adsim
