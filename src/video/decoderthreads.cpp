/*
 * Caps the threads of GStreamer's libav decoders through one process-wide hook on a bin signal.
 * Elements added to a pipeline pass through the hook, which sets the limit on those whose type
 * name has the decoder prefix. Without GObject support in the build the function does nothing.
 */
#include "decoderthreads.h"

#if defined(MURRIN_HAVE_GOBJECT)
#include <glib-object.h>

namespace {

// A decoder joins a pipeline before it opens: its thread count is set as it is added.
gboolean onElementAdded(GSignalInvocationHint *, guint count, const GValue *params, gpointer)
{
    if (count < 3 || !G_VALUE_HOLDS_OBJECT(&params[2]))
        return TRUE;
    GObject *element = static_cast<GObject *>(g_value_get_object(&params[2]));
    if (!element || !g_str_has_prefix(G_OBJECT_TYPE_NAME(element), "avdec_"))
        return TRUE;
    GParamSpec *threads = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads");
    if (threads && threads->value_type == G_TYPE_INT)
        g_object_set(element, "max-threads", video::DECODER_THREADS, nullptr);
    // TRUE keeps the hook installed; FALSE would remove it after this emission.
    return TRUE;
}

} // namespace
#endif

namespace video {

void boundDecoderThreads()
{
#if defined(MURRIN_HAVE_GOBJECT)
    static bool installed = false;
    if (installed)
        return;
    const GType bin = g_type_from_name("GstBin");
    if (!bin)
        return;
    // A class's signals are registered when the class is first initialised, so it is referenced
    // before the lookup.
    gpointer binClass = g_type_class_ref(bin);
    if (const guint added = g_signal_lookup("deep-element-added", bin)) {
        g_signal_add_emission_hook(added, 0, onElementAdded, nullptr, nullptr);
        installed = true;
    }
    g_type_class_unref(binClass);
#endif
}

} // namespace video
