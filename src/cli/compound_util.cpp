/*
 * Opens the given bytes in memory as an OLE compound file with libgsf and reports whether a
 * top-level stream of the given name exists.
 */
#include "cli/compound_util.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace zova::cli {

bool CompoundFileHasStream(std::string_view bytes, const char* name) {
    if (bytes.empty())
        return false;
    // gsf_init runs once per process, even when several threads reach this point first.
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });

    // FALSE means the memory input does not free the buffer, so bytes must stay alive while the
    // input is read.
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                           static_cast<gsf_off_t>(bytes.size()), FALSE);
    if (!input)
        return false;
    GError* error = nullptr;
    GsfInfile* infile = gsf_infile_msole_new(input, &error);
    // The compound reader keeps its own reference to the input, so this reference can be dropped
    // at once.
    g_object_unref(input);
    if (!infile) {
        if (error)
            g_error_free(error);
        return false;
    }
    // Only direct children are searched, not streams inside nested storages.
    GsfInput* child = gsf_infile_child_by_name(infile, name);
    bool found = child != nullptr;
    if (child)
        g_object_unref(child);
    g_object_unref(infile);
    return found;
}

} // namespace zova::cli
