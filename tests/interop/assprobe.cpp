// Reads an ASS script with libass and prints what libass found, for the interop
// tests: "styles N", one "style NAME" row per style, "events N", then one
// "event STYLE<TAB>TEXT" row per event in file order. Then everything else libass
// holds of the script: a "header" row of its header values, one "stylefields" row
// per style and one "eventfields" row per event, their fields apart by tabs.
// Exit 1 when libass cannot read the file at all.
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
    std::printf("header %d\t%d\t%g\t%d\t%d\t%d\t%s\t%d\t%d\t%d\n", track->PlayResX, track->PlayResY,
                track->Timer, track->WrapStyle, track->ScaledBorderAndShadow, track->Kerning,
                track->Language ? track->Language : "", int(track->YCbCrMatrix), track->LayoutResX,
                track->LayoutResY);
    for (int i = 0; i < track->n_styles; ++i) {
        const ASS_Style &s = track->styles[i];
        std::printf("stylefields %s\t%s\t%g\t%08x\t%08x\t%08x\t%08x\t%d\t%d\t%d\t%d\t%g\t%g\t%g"
                    "\t%g\t%d\t%g\t%g\t%d\t%d\t%d\t%d\t%d\t%g\t%d\n",
                    s.Name, s.FontName ? s.FontName : "", s.FontSize, s.PrimaryColour,
                    s.SecondaryColour, s.OutlineColour, s.BackColour, s.Bold, s.Italic, s.Underline,
                    s.StrikeOut, s.ScaleX, s.ScaleY, s.Spacing, s.Angle, s.BorderStyle, s.Outline,
                    s.Shadow, s.Alignment, s.MarginL, s.MarginR, s.MarginV, s.Encoding, s.Blur,
                    s.Justify);
    }
    for (int i = 0; i < track->n_events; ++i) {
        const ASS_Event &e = track->events[i];
        const char *style =
            e.Style >= 0 && e.Style < track->n_styles ? track->styles[e.Style].Name : "";
        std::printf("eventfields %d\t%lld\t%lld\t%s\t%s\t%d\t%d\t%d\t%s\t%s\n", e.Layer, e.Start,
                    e.Duration, style, e.Name ? e.Name : "", e.MarginL, e.MarginR, e.MarginV,
                    e.Effect ? e.Effect : "", e.Text ? e.Text : "");
    }
    ass_free_track(track);
    ass_library_done(library);
    return 0;
}
