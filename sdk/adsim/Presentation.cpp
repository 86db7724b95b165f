/*
 * Turns one show request into an ordered series of callbacks. The network decides the outcome
 * first; a failing show reports failedToShow and ends, any other is handed to AdScreen, whose
 * clicked and closed callbacks are translated back into the caller's events. Nothing is reported
 * before PresentFullScreen returns control to the network's After queue.
 */
#include "sdk/adsim/Presentation.h"

#include <memory>
#include <utility>

#include "sdk/adsim/AdScreen.h"

namespace sdk::adsim {

constexpr int kAlreadyShowing = -23;

const char* FormatLabel(Format format) {
    switch (format) {
        case Format::Interstitial: return "Interstitial";
        case Format::Rewarded: return "Rewarded";
        case Format::AppOpen: return "App open";
        case Format::Banner: return "Banner";
        case Format::MRec: return "MREC";
        case Format::Native: return "Native";
    }
    return "";
}

void PresentFullScreen(Network& network, Format format, const std::string& networkLabel,
                       FullScreenEvents events) {
    const ShowOutcome outcome = network.NextShow(format);
    // Shared because the delayed tasks and the overlay's callbacks all need the handlers after
    // this function has returned.
    auto e = std::make_shared<FullScreenEvents>(std::move(events));
    if (outcome.fails) {
        network.After(0.05, [e, error = outcome.error] { e->failedToShow(error); });
        return;
    }
    Network* net = &network;
    network.After(0, [net, e, outcome, format, networkLabel] {
        FullScreenShow show;
        show.network = networkLabel;
        show.format = FormatLabel(format);
        show.watchTime = outcome.watchTime;
        show.closeButtonAfter = outcome.closeButtonAfter;
        show.clicked = [e] { e->clicked(); };
        const bool rewarded = format == Format::Rewarded;
        show.closed = [net, e, outcome, rewarded](bool watched) {
            const int times = outcome.repeatCallbacks ? 2 : 1;
            const bool reward = rewarded && watched;
            // With rewardAfterClose at -1 the order is rewarded, then closed; with 0 or 2 it is
            // closed first, and the reward follows through After. Repeating doubles each callback
            // within its own group: rewarded, rewarded, closed, closed.
            if (reward && outcome.rewardAfterClose < 0)
                for (int i = 0; i < times; ++i) e->rewarded();
            for (int i = 0; i < times; ++i) e->closed();
            if (reward && outcome.rewardAfterClose >= 0)
                net->After(outcome.rewardAfterClose, [e, times] {
                    for (int i = 0; i < times; ++i) e->rewarded();
                });
        };
        // Displayed and paid must wait for this answer, so a refused advert earns no revenue.
        if (!AdScreen::ShowFullScreen(std::move(show)))
            return e->failedToShow({kAlreadyShowing, "Another full-screen advert is showing."});
        e->displayed();
        e->paid(outcome.revenue);
    });
}

}  // namespace sdk::adsim
