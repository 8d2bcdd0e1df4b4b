#pragma once
#include <string>

namespace tottle {

// What the script driver reports on standard output. The program hands its
// sink to the application (TottleApplication::reportTo) and to the main
// window's sound observers; without one nothing is reported.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void sound(const char* op, int n) = 0;
    virtual void message(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
};

} // namespace tottle
