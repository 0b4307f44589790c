// plugin:dialog|open on GtkFileChooserNative.

#include <memory>

#include "framework/plugins/gtk_plugins.hpp"

namespace fw {

namespace {

// "lrcat" → "*.[lL][rR][cC][aA][tT]": GTK's patterns are case-sensitive, file names are not
// always lower case.
std::string case_insensitive_pattern(std::string_view extension) {
    // Letters become a two-case class, glob characters become a one-character class that matches
    // them literally, and anything else is copied, e.g. "a*1" gives "*.[aA][*]1".
    std::string pattern = "*.";
    for (char c : extension) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            pattern += '[';
            pattern += static_cast<char>(std::tolower(u));
            pattern += static_cast<char>(std::toupper(u));
            pattern += ']';
        } else if (c == '*' || c == '?' || c == '[' || c == ']') {
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

// Allocated once for each open chooser and passed to the response handler, which owns and frees
// it; it holds the chooser so that the handler can drop the reference taken when the chooser was
// created.
struct PendingChooser {
    GtkFileChooserNative* chooser;
    WindowControl::DialogDone done;
};

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    // Taking ownership first means the record is freed on every path through the handler, after
    // done has run.
    std::unique_ptr<PendingChooser> pending(static_cast<PendingChooser*>(data));
    std::optional<std::vector<std::string>> chosen;
    // Only an accept yields a list; a cancel or a closed chooser leaves chosen unset, which the
    // answer turns into null.
    if (response == GTK_RESPONSE_ACCEPT) {
        chosen.emplace();
        // The returned list and each of its strings belong to the caller, so the names are copied
        // into chosen before the list is freed with g_free on each item.
        GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
        for (GSList* item = files; item != nullptr; item = item->next) {
            chosen->emplace_back(static_cast<char*>(item->data));
        }
        g_slist_free_full(files, g_free);
    }
    // The chooser is released before done runs, so done must not use it.
    g_object_unref(pending->chooser);
    pending->done(std::move(chosen));
}

}  // namespace

void open_native_file_chooser(GtkWindow* parent, const OpenDialogOptions& options,
                              WindowControl::DialogDone done) {
    GtkFileChooserAction action =
        options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        options.title ? options.title->c_str() : nullptr, parent, action, nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), options.multiple);
    // Limiting the chooser to local files means each chosen entry has a local file name for
    // get_filenames to return.
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
    // Filters apply only to picking files, so they are skipped in folder mode.
    if (!options.directory) {
        for (const DialogFilter& filter : options.filters) {
            GtkFileFilter* gtk_filter = gtk_file_filter_new();
            gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
            for (const auto& extension : filter.extensions) {
                gtk_file_filter_add_pattern(gtk_filter,
                                            case_insensitive_pattern(extension).c_str());
            }
            gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), gtk_filter);
        }
    }
    // The record stays alive until on_response takes it over and deletes it.
    auto* pending = new PendingChooser{chooser, std::move(done)};
    g_signal_connect(chooser, "response", G_CALLBACK(on_response), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

// Opens the chooser modal over this control's window; done is called from on_response with the
// outcome.
void GtkWindowControl::open_dialog(const OpenDialogOptions& options, DialogDone done) {
    open_native_file_chooser(window_, options, std::move(done));
}

}  // namespace fw
