// Reads an ASS script with libass and prints what libass found, for the interop
// tests: "styles N", one "style NAME" row per style, "events N", then one
// "event STYLE<TAB>TEXT" row per event in file order. Exit 1 when libass cannot
// read the file at all.
#include <ass/ass.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Quiet: libass reports every oddity of a script on its message callback.
void ignoreMessage(int, const char *, va_list, void *) {}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: assprobe SCRIPT\n");
        return 2;
    }
    ASS_Library *library = ass_library_init();
    ass_set_message_cb(library, ignoreMessage, nullptr);
    ASS_Track *track = ass_read_file(library, argv[1], nullptr);
    if (!track) {
        ass_library_done(library);
        return 1;
    }
    std::printf("styles %d\n", track->n_styles);
    for (int i = 0; i < track->n_styles; ++i)
        std::printf("style %s\n", track->styles[i].Name);
    std::printf("events %d\n", track->n_events);
    for (int i = 0; i < track->n_events; ++i) {
        const ASS_Event &event = track->events[i];
        const char *style = event.Style >= 0 && event.Style < track->n_styles
                                ? track->styles[event.Style].Name
                                : "";
        std::printf("event %s\t%s\n", style, event.Text ? event.Text : "");
    }
    ass_free_track(track);
    ass_library_done(library);
    return 0;
}
