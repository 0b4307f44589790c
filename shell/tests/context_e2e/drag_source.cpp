// drag_source [--delay MIN-MAX] <title> <path>...: a small window, like a file manager's, whose
// whole area can be dragged and offers the paths as "text/uri-list". Dropping elsewhere is up to
// the target. With --delay it takes a random MIN to MAX milliseconds to hand over the paths each
// time they are asked for, as a busy file manager would.

#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> uris;
int delay_min_ms = 0, delay_max_ms = 0;

void answer_late() {
    if (delay_max_ms <= 0)
        return;
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> delay(delay_min_ms, delay_max_ms);
    g_usleep(static_cast<gulong>(delay(random)) * 1000);
}

void on_drag_data_get(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
    answer_late();
    std::vector<gchar*> list;
    for (auto& uri : uris)
        list.push_back(uri.data());
    list.push_back(nullptr);
    gtk_selection_data_set_uris(data, list.data());
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc > 2 && std::strcmp(argv[1], "--delay") == 0) {
        if (std::sscanf(argv[2], "%d-%d", &delay_min_ms, &delay_max_ms) != 2 || delay_min_ms < 0 ||
            delay_max_ms < delay_min_ms) {
            g_printerr("--delay wants MIN-MAX in milliseconds\n");
            return 2;
        }
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) {
        g_printerr("usage: drag_source [--delay MIN-MAX] <title> <path>...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        gchar* uri = g_filename_to_uri(argv[i], nullptr, nullptr);
        if (uri == nullptr) {
            g_printerr("not an absolute path: %s\n", argv[i]);
            return 2;
        }
        uris.emplace_back(uri);
        g_free(uri);
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), argv[1]);
    gtk_window_set_default_size(GTK_WINDOW(window), 160, 160);
    GtkWidget* area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(area), gtk_label_new("Dateien"));
    gtk_container_add(GTK_CONTAINER(window), area);
    GtkTargetEntry target{const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_source_set(area, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
    g_signal_connect(area, "drag-data-get", G_CALLBACK(on_drag_data_get), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
