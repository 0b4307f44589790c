#pragma once
// Running work on the GTK main thread from any thread.

#include <glib.h>

#include <functional>

namespace fw::gtk {

// Runs `work` on the main loop's thread: at once when called there, else as soon as it is idle.
void post_to_main(std::function<void()> work);

// Holds one GObject reference and gives it back on the main thread, wherever it is dropped.
class MainThreadRef {
  public:
    explicit MainThreadRef(gpointer object);  // takes a new reference
    MainThreadRef(const MainThreadRef&) = delete;
    MainThreadRef& operator=(const MainThreadRef&) = delete;
    ~MainThreadRef();
    gpointer get() const { return object_; }

  private:
    gpointer object_;
};

}  // namespace fw::gtk
