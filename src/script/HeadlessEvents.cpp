#include "HeadlessEvents.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <glib.h>

namespace tottle {

HeadlessEvents::HeadlessEvents() {
    // Qt's loop on this thread runs on GLib's context for it; without GLib
    // (QT_NO_GLIB, or a Qt built without it) every line gets its turn.
    const QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    canAsk_ = d && d->inherits("QEventDispatcherGlib");
}

bool HeadlessEvents::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::UpdateRequest && o->isWidgetType()) return true;
    return QObject::eventFilter(o, e);
}

// Whether a turn of the loop would deliver anything now: GLib's preparing
// step asks each source (Qt's posted events, its timers, the platform's
// events) whether it is ready, without waiting and without a system call.
// A source found ready stays marked so until the turn that delivers it.
bool HeadlessEvents::loopHasWork() const {
    GMainContext* context = g_main_context_ref_thread_default();
    bool ready = true;
    if (g_main_context_acquire(context)) {
        gint priority = 0;
        ready = g_main_context_prepare(context, &priority);
        g_main_context_release(context);
    }
    g_main_context_unref(context);
    return ready;
}

void HeadlessEvents::settle() {
    if (!canAsk_ || loopHasWork()) QApplication::processEvents();
}

} // namespace tottle
