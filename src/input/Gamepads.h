#pragma once
// The gamepads, through SDL's game controller subsystem: every controller SDL
// has a mapping for (its own database, and SDL_GAMECONTROLLERCONFIG, which SDL
// reads itself), plugged in before the game starts or while it runs. Plain
// C++; SDL is loaded when start() first needs it (sdl/Sdl.h).
#include "GamepadMapper.h"

#include <memory>
#include <string>
#include <vector>

namespace tottle {

// What the pads did, in the order they did it.
struct PadEvent {
    enum class Kind { Press, PadsChanged };
    Kind kind = Kind::Press;
    PadAction action = PadAction::Up; // for a press
};

// Who hears of the pads.
class GamepadListener {
public:
    virtual ~GamepadListener() = default;
    // Whether a game is running now: Start is F1 without one, P with one.
    virtual bool gameRunning() const = 0;
    // One key press, by the script language's name ("Up", "Space", "F1").
    virtual void keyPressed(const char* name) = 0;
    // A pad came or went.
    virtual void padsChanged() = 0;
};

// Tells the listener, in order, what the pads did. Each Start is F1 or P as
// the game stands at that press: a Start that began a game makes the next
// one P.
void deliver(const std::vector<PadEvent>& events, GamepadListener& listener);

class Gamepads {
public:
    Gamepads();
    ~Gamepads(); // closes the pads and takes SDL's subsystem down
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes up SDL's game controllers, loading SDL first if need be; the pads
    // plugged in already are told by the first poll. From any thread, once,
    // before the rest (which may then run on another). False, with the
    // reason, when SDL cannot be had.
    bool start(std::string& why);
    bool started() const;

    // Lets SDL look at its devices and returns what happened since the last
    // look: pads plugged in or pulled out, presses. Not to be re-entered.
    std::vector<PadEvent> poll();

    // The connected pads' names, in the order they came.
    std::vector<std::string> names() const;
    // Whether a pad is connected.
    bool any() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tottle
