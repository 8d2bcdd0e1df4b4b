/*
 * Holds the program's one current event sink, null until set.
 */
#include "Events.h"

namespace tottle {
namespace {
EventSink* current = nullptr;
}
void setEventSink(EventSink* sink) {
    current = sink;
}
EventSink* eventSink() {
    return current;
}
} // namespace tottle
