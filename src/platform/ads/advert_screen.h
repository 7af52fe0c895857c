#pragma once

namespace hf {

// What a runner needs of an advertising service whose adverts cover the game, as a phone's do:
// while one shows, the runner runs no game frames and hands the player's input to the advert.
class AdvertScreen {
public:
    virtual ~AdvertScreen() = default;

    virtual bool advertShowing() const = 0;
    // Seconds of real time before the close control works; 0 once it does (or when none shows).
    virtual double secondsUntilClosable() const = 0;
    // Closes the advert when its close control works; true when it closed.
    virtual bool closeAdvert() = 0;
};

} // namespace hf
