#pragma once
#include <string>

namespace tessarin {

// The time of day as the user's system writes it.
class TimeOfDay {
public:
    TimeOfDay() = default;
    TimeOfDay(const TimeOfDay&) = delete;
    TimeOfDay& operator=(const TimeOfDay&) = delete;
    virtual ~TimeOfDay() = default;
    virtual std::u16string timeOfDayText() const = 0;
};

}  // namespace tessarin
