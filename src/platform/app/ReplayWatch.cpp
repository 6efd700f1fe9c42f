/*
 * Turns input and elapsed real time into a number of replay frames to run before the next shown
 * one. `handle` sets a speed, pause, skip, seek or take-over; `framesToRun` then reads these in a
 * fixed order: seek, skip, pause, speed. Frames run forwards, so a seek behind the current frame
 * has to be picked up through `restartAt` first, since `framesToRun` would drop it as landed.
 * `overlay` describes the same state in the same order.
 */
#include "platform/app/ReplayWatch.hpp"

#include <SDL.h>

#include <algorithm>

#include <fmt/format.h>

namespace platform {

namespace {

// Frames run at most between two shown at a steady speed: a slow machine
// falls behind rather than stalls.
constexpr uint64_t MOST_FRAMES_A_SHOWN_FRAME = 512;

// Whole seconds, cut rather than rounded, and no hours: 125.9 gives 2:05 and 3725 gives 62:05.
std::string clockText(double seconds) {
    int s = static_cast<int>(seconds);
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

}  // namespace

ReplayWatch::ReplayWatch(const Replay& replay, uint64_t seekTo, Pace pace)
    : replay_(replay), speed_(std::clamp(pace.speed, 1, MAX_SPEED)), paused_(pace.paused), takeOver_(pace.takeOver) {
    // Zero means no seek was asked for; a target past the end becomes the last frame.
    if (seekTo > 0) seekTo_ = std::min(seekTo, replay.frames());
    for (uint64_t f = 1; f <= replay.frames(); ++f) length_ += replay.delta(f);
}

void ReplayWatch::seekTo(double fraction) {
    seekTo_ = static_cast<uint64_t>(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(replay_.frames()));
    nextStage_ = false;
}

void ReplayWatch::handle(const SDL_Event& e, std::optional<float> barX) {
    auto faster = [this] { speed_ = std::min(MAX_SPEED, speed_ * 2); };
    auto slower = [this] { speed_ = std::max(1, speed_ / 2); };
    if (e.type == SDL_MOUSEBUTTONDOWN && barX) return seekTo(*barX);
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_SPACE || k == SDLK_p)
            paused_ = !paused_;
        else if (k == SDLK_RIGHT || k == SDLK_UP)
            faster();
        else if (k == SDLK_LEFT || k == SDLK_DOWN)
            slower();
        else if (k == SDLK_n)
            nextStage_ = true;
        else if (k >= SDLK_0 && k <= SDLK_9)
            seekTo((k - SDLK_0) / 10.0);
        else if (k == SDLK_HOME)
            seekTo(0.0);
        else if (k == SDLK_t)
            takeOver_ = true;
        else if (k == SDLK_ESCAPE)
            quit_ = true;
        return;
    }
    pads_.handle(
        e,
        [&](PhysKey key, Input::Device, bool down) {
            if (!down) return;
            if (key == padKey(SDL_CONTROLLER_BUTTON_A))
                paused_ = !paused_;
            else if (key == padKey(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER))
                faster();
            else if (key == padKey(SDL_CONTROLLER_BUTTON_LEFTSHOULDER))
                slower();
            else if (key == padKey(SDL_CONTROLLER_BUTTON_X))
                nextStage_ = true;
            else if (key == padKey(SDL_CONTROLLER_BUTTON_Y))
                takeOver_ = true;
            else if (key == padKey(SDL_CONTROLLER_BUTTON_BACK))
                quit_ = true;
        },
        [](Input::Device) {});
}

std::optional<uint64_t> ReplayWatch::restartAt(uint64_t played) const {
    if (seekTo_ && *seekTo_ < played) return *seekTo_;
    return std::nullopt;
}

uint64_t ReplayWatch::framesToRun(uint64_t played, double realSeconds) {
    played_ = played;
    uint64_t left = replay_.frames() - std::min(played, replay_.frames());
    if (seekTo_) {
        if (*seekTo_ > played) return *seekTo_ - played;
        seekTo_.reset();
        // Time owed from before the seek would otherwise be played in a burst after landing.
        owed_ = 0;
        return 0;
    }
    if (nextStage_) {
        // No scene can follow the last frame, so the skip ends here instead of waiting for
        // `sceneCame`.
        if (left == 0) nextStage_ = false;
        return left;
    }
    if (paused_) {
        owed_ = 0;
        return 0;
    }
    owed_ += realSeconds * speed_;
    uint64_t n = 0;
    // `owed_` is in replay seconds, and frames count from 1. With nothing owed before, 0.016 real
    // seconds at 4x owe 0.064; at deltas of 0.02, three frames run and 0.004 stays for the next
    // call.
    while (n < left && n < MOST_FRAMES_A_SHOWN_FRAME * speed_ && owed_ >= replay_.delta(played + n + 1)) {
        owed_ -= replay_.delta(played + n + 1);
        ++n;
    }
    // The cap was hit (512 frames at 1x, 4096 at 8x): the rest is forgiven, so the debt cannot
    // pile up.
    if (n == MOST_FRAMES_A_SHOWN_FRAME * speed_) owed_ = 0;
    return n;
}

std::optional<OverlayContent> ReplayWatch::overlay() const {
    OverlayContent c;
    c.place = OverlayContent::Place::Notice;
    c.closable = false;
    double frames = static_cast<double>(std::max<uint64_t>(1, replay_.frames()));
    const double length = length_;
    // Goes by the share of frames run, not by summing deltas, so the time is approximate where
    // frame lengths vary.
    double at = length * static_cast<double>(played_) / frames;
    if (takeOver()) {
        c.lines.push_back(fmt::format("PRACTICE from {} of the replay: not on the board", clockText(at)));
        return c;
    }
    // The percentage is of the seek's target, not of the replay: 900 frames run towards 1200 shows
    // 75%.
    std::string state =
        seekTo_      ? fmt::format("seeking {}%", static_cast<int>(100.0 * played_ / std::max<uint64_t>(1, *seekTo_)))
        : nextStage_ ? std::string("to the next stage")
        : paused_    ? std::string("paused")
        : played_ >= replay_.frames() ? std::string("end")
                                      : fmt::format("{}x", speed_);
    c.lines.push_back(fmt::format("REPLAY   {}   {} / {}", state, clockText(at), clockText(length)));
    c.progress = static_cast<float>(static_cast<double>(played_) / frames);
    return c;
}

}  // namespace platform
