/*
 * Moves work, and the release of GObject references, onto the thread that runs GLib's default main
 * context.
 */
#include "framework/gtk_main_thread.hpp"

#include <glib-object.h>

#include "framework/fatal.hpp"

namespace fw::gtk {

void post_to_main(std::function<void()> work) {
    // The heap copy belongs to the source; the destroy notify frees it after the run, or if the
    // source is dropped unrun.
    auto* task = new std::function<void()>(std::move(work));
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        task, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

MainThreadRef::MainThreadRef(gpointer object) : object_(g_object_ref(object)) {}

MainThreadRef::~MainThreadRef() {
    gpointer object = object_;
    if (on_main_thread()) {
        g_object_unref(object);
    } else {
        // Captures the pointer by value, since this object is gone by the time the task runs.
        post_to_main([object] { g_object_unref(object); });
    }
}

}  // namespace fw::gtk
