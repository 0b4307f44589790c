// Files dragged onto the web view from outside: the page gets fotivela://drag-enter, -over,
// -drop and -leave with absolute paths (docs/ipc.md). The page's own drop event carries no
// paths, so these drags are taken from WebKit and handled here entirely; drags that start in
// the page (a source widget inside this process) stay with WebKit.
//
// GTK emits drag-leave right before drag-drop, so a leave is only reported from an idle
// callback, once it is clear that no drop followed.

#include <memory>

#include "framework/plugins/drop_events.hpp"
#include "framework/plugins/gtk_plugins.hpp"

namespace fw {

namespace {

struct DropState {
    EmitToPage emit;
    std::shared_ptr<DroppedFiles> dropped;
    bool inside = false;     // a file drag is over the view
    bool requested = false;  // the paths were asked for
    bool have_paths = false;
    bool entered = false;       // drag-enter was sent
    bool drop_pending = false;  // dropped before the paths arrived
    guint leave_source = 0;
    std::vector<std::string> paths{};
    DropPosition position{};

    void reset() {
        inside = requested = have_paths = entered = drop_pending = false;
        paths.clear();
        if (leave_source != 0)
            g_source_remove(leave_source);
        leave_source = 0;
    }
};

GdkAtom uri_list_atom() {
    return gdk_atom_intern_static_string("text/uri-list");
}

bool is_external_file_drag(GdkDragContext* context) {
    if (gtk_drag_get_source_widget(context) != nullptr)
        return false;
    for (GList* target = gdk_drag_context_list_targets(context); target; target = target->next) {
        if (GDK_POINTER_TO_ATOM(target->data) == uri_list_atom())
            return true;
    }
    return false;
}

void finish_drop(DropState& state, GdkDragContext* context, guint time) {
    if (state.dropped)
        state.dropped->remember(state.paths);
    state.emit(kDragDropEvent, drag_drop_payload(state.paths, state.position));
    gtk_drag_finish(context, TRUE, FALSE, time);
    state.reset();
}

gboolean on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                   gpointer data) {
    auto& state = *static_cast<DropState*>(data);
    if (!is_external_file_drag(context))
        return FALSE;
    if (state.leave_source != 0) {  // left and came back before the leave was reported
        g_source_remove(state.leave_source);
        state.leave_source = 0;
    }
    state.position = {static_cast<double>(x), static_cast<double>(y)};
    if (!state.inside) {
        state.inside = true;
    } else if (state.entered) {
        state.emit(kDragOverEvent, drag_over_payload(state.position));
    }
    if (!state.requested) {
        state.requested = true;
        gtk_drag_get_data(widget, context, uri_list_atom(), time);
    }
    gdk_drag_status(context, GDK_ACTION_COPY, time);
    return TRUE;
}

void on_data_received(GtkWidget* widget, GdkDragContext* context, gint, gint,
                      GtkSelectionData* selection, guint, guint time, gpointer data) {
    auto& state = *static_cast<DropState*>(data);
    if (!is_external_file_drag(context) || !state.requested)
        return;
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    state.paths.clear();
    if (gchar** uris = gtk_selection_data_get_uris(selection)) {
        for (gchar** uri = uris; *uri != nullptr; ++uri) {
            std::string path = path_from_file_uri(*uri);
            if (!path.empty())
                state.paths.push_back(std::move(path));
        }
        g_strfreev(uris);
    }
    state.have_paths = true;
    if (state.drop_pending) {
        finish_drop(state, context, time);
    } else if (state.inside && !state.entered) {
        state.entered = true;
        state.emit(kDragEnterEvent, drag_enter_payload(state.paths, state.position));
    }
}

gboolean report_leave(gpointer data) {
    auto& state = *static_cast<DropState*>(data);
    state.leave_source = 0;
    bool was_entered = state.entered;
    state.reset();
    if (was_entered)
        state.emit(kDragLeaveEvent, drag_leave_payload());
    return G_SOURCE_REMOVE;
}

void on_leave(GtkWidget* widget, GdkDragContext* context, guint, gpointer data) {
    auto& state = *static_cast<DropState*>(data);
    if (!is_external_file_drag(context))
        return;
    g_signal_stop_emission_by_name(widget, "drag-leave");
    if (state.leave_source == 0)
        state.leave_source = g_idle_add(report_leave, &state);
}

gboolean on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                 gpointer data) {
    auto& state = *static_cast<DropState*>(data);
    if (!is_external_file_drag(context))
        return FALSE;
    if (state.leave_source != 0) {  // the leave that GTK sends before every drop
        g_source_remove(state.leave_source);
        state.leave_source = 0;
    }
    state.position = {static_cast<double>(x), static_cast<double>(y)};
    if (state.have_paths) {
        finish_drop(state, context, time);
    } else {
        state.drop_pending = true;
        state.requested = true;
        gtk_drag_get_data(widget, context, uri_list_atom(), time);
    }
    return TRUE;
}

// A new page in the view knows none of the earlier drops, so their files can no longer be read.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto& state = *static_cast<DropState*>(data);
    if (event == WEBKIT_LOAD_COMMITTED && state.dropped)
        state.dropped->forget_all();
}

}  // namespace

void attach_file_drops(WebKitWebView* view, EmitToPage emit,
                       std::shared_ptr<DroppedFiles> dropped) {
    auto* state = new DropState{.emit = std::move(emit), .dropped = std::move(dropped)};
    g_object_set_data_full(G_OBJECT(view), "fotivela-drop-state", state, [](gpointer data) {
        auto* s = static_cast<DropState*>(data);
        if (s->leave_source != 0)
            g_source_remove(s->leave_source);
        delete s;
    });
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_motion), state);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data_received), state);
    g_signal_connect(view, "drag-leave", G_CALLBACK(on_leave), state);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drop), state);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), state);
}

}  // namespace fw
