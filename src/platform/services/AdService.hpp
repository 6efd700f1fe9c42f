#pragma once
#include <string>

namespace platform {

/// Ad client. Initialising again does no harm; no placement is named.
class AdService {
public:
    virtual ~AdService() = default;
    /// `gameId` is the seven-digit ad game identifier from configuration.
    virtual void initialise(const std::string& gameId) = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

}  // namespace platform
