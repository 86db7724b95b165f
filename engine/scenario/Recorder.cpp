/*
 * Collects the player's input as scenario lines and joins them under a seed and device header on
 * request. Events pass through Add, which first turns the frames since the previous event into one
 * wait-frames line, so events of the same frame stand together. Text and Save leave the recording
 * unchanged and can be called in mid-run.
 */
#include "engine/scenario/Recorder.h"

#include <cstdio>
#include <fstream>

namespace engine::scenario {

namespace {
// Devices and paths may hold spaces or quotes: written as one quoted scenario word.
std::string Quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
}  // namespace

Recorder::Recorder(std::uint64_t seed, std::string device) : seed_(seed), device_(std::move(device)) {}

std::string Recorder::Point(Vec2 p) {
    char buf[64];
    // Nine significant digits bring any finite float back exactly, so a replayed position equals
    // the recorded one.
    std::snprintf(buf, sizeof buf, "%.9g %.9g", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

void Recorder::PointerMove(Vec2 screen) {
    // A window reports hovering too; repeated positions add nothing to the replay.
    if (moved_ && screen.x == lastMove_.x && screen.y == lastMove_.y) return;
    // Needed beside lastMove_, or a first move to its starting value (-1, -1) would be dropped.
    moved_ = true;
    lastMove_ = screen;
    Add("pointer move " + Point(screen));
}

void Recorder::Add(std::string step) {
    // Events at frames 3 and 10 give "wait-frames 3" before the first and "wait-frames 7" before
    // the second.
    if (frame_ > lastEventFrame_) lines_.push_back("wait-frames " + std::to_string(frame_ - lastEventFrame_));
    lastEventFrame_ = frame_;
    lines_.push_back(std::move(step));
}

std::string Recorder::Text() const {
    std::string out = "# recorded by vorn-game --record; replay with vorn-game --headless --script FILE\n";
    out += "seed " + std::to_string(seed_) + "\n";
    out += "device " + Quoted(device_) + "\n";
    for (const auto& line : lines_) out += line + "\n";
    if (frame_ > lastEventFrame_) out += "wait-frames " + std::to_string(frame_ - lastEventFrame_) + "\n";
    return out;
}

bool Recorder::Save(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << Text();
    if (!out) {
        error = path + ": the recording cannot be written";
        return false;
    }
    return true;
}

}  // namespace engine::scenario
