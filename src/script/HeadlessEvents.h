#pragma once
#include <QObject>

namespace tottle {

// The toolkit's events in a headless run, installed on the application.
//
// Nobody sees the windows between two `shot`s, so the requests to bring their
// pictures up to date are dropped: a `shot` draws the window afresh anyway
// (QWidget::grab), and every picture stays the same.
//
// After each script line settle() gives the event loop a turn, as a line
// always had, but only when the loop has something to deliver: an event
// posted, a toolkit timer due, news from the platform (a window shown or
// made active). Asking costs a tenth of a turn, which looks at every source
// of events and makes a system call, and most lines of a game leave nothing.
class HeadlessEvents : public QObject {
public:
    HeadlessEvents();
    bool eventFilter(QObject* o, QEvent* e) override;
    void settle();

private:
    bool loopHasWork() const;
    bool canAsk_ = false; // the loop is one whose sources can be asked
};

} // namespace tottle
