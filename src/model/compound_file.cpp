/*
 * Writes and reads OLE compound files whose single stream "Package" carries a word-processor
 * package, using libgsf in memory. Both entry points first run the one-time setup, which starts
 * libgsf and routes libgsf and GLib diagnostics through a filter. Writing builds the file into a
 * memory sink, sets the class id, and writes and closes the child before closing the container,
 * then copies the bytes out. Reading wraps the caller's bytes without copying, looks up "Package",
 * rejects storages and reads the stream in fixed chunks. GsfPtr releases every GObject reference
 * on scope exit, including on exceptions.
 */
#include "model/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace zova {

namespace {

// Skipping null lets a GsfPtr hold a failed constructor's result and still be destroyed
// harmlessly.
struct GObjectUnref {
    void operator()(void* object) const {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GsfPtr = std::unique_ptr<T, GObjectUnref>;

// Warnings and assertion failures of libgsf and GLib concern input we check and report
// ourselves; everything else keeps GLib's own handling. libgsf's lookup of a child by name or
// index warns without a domain when the child's blocks are damaged.
void QuietLogHandler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
    // A missing domain counts as empty, so the domainless child-lookup warnings can still be
    // matched by their text.
    const std::string_view d = domain ? domain : "";
    const bool aboutInput =
        d.starts_with("libgsf") || d.starts_with("GLib") ||
        (d.empty() && message && std::string_view(message).starts_with("Unable to get child["));
    // Only critical, warning and message levels are dropped, and only when not fatal; errors and
    // fatal messages still reach GLib's default handler.
    if (aboutInput && (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE)) != 0 &&
        (level & G_LOG_FLAG_FATAL) == 0)
        return;
    g_log_default_handler(domain, level, message, data);
}

void EnsureGsf() {
    InitCompoundFiles();
}

} // namespace

void InitCompoundFiles() {
    // A function-local static runs its initializer once per process, even if several threads call
    // in first.
    static const bool ready = [] {
        gsf_init();
        g_log_set_default_handler(QuietLogHandler, nullptr);
        for (const char* domain :
             {"libgsf", "libgsf:msole", "libgsf:zip", "libgsf:utils", "GLib", "GLib-GObject"})
            g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), QuietLogHandler,
                              nullptr);
        return true;
    }();
    (void)ready;
}

namespace {

// The class of an embedded Office Open XML word-processor document; readers use it to pick the
// application that edits the package.
constexpr guint8 kDocxClassId[16] = {0x9B, 0x4C, 0x75, 0xF4, 0xF5, 0x64, 0x40, 0x4B,
                                     0x8A, 0xF4, 0x67, 0x97, 0x32, 0xAC, 0x06, 0x07};

} // namespace

std::string MakeCompoundWithPackage(std::string_view docx) {
    EnsureGsf();
    GsfPtr<GsfOutput> sink(gsf_output_memory_new());
    // Declared after sink, so it is released before the sink it writes into.
    GsfPtr<GsfOutfile> ole(gsf_outfile_msole_new(sink.get()));
    if (!ole)
        throw std::runtime_error("cannot create a compound file");
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.get()), kDocxClassId);
    {
        GsfPtr<GsfOutput> package(gsf_outfile_new_child(ole.get(), "Package", FALSE));
        if (!package ||
            !gsf_output_write(package.get(), docx.size(), reinterpret_cast<const guint8*>(docx.data())) ||
            !gsf_output_close(package.get()))
            throw std::runtime_error("cannot write the Package stream of a compound file");
    }
    // Only after this close does the sink hold the finished file, so bytes must not be read
    // earlier.
    if (!gsf_output_close(GSF_OUTPUT(ole.get())))
        throw std::runtime_error("cannot finish a compound file");
    auto* memory = GSF_OUTPUT_MEMORY(sink.get());
    const guint8* bytes = gsf_output_memory_get_bytes(memory);
    const auto size = static_cast<std::size_t>(gsf_output_size(sink.get()));
    // The bytes are copied because the memory belongs to the sink, which is released on return.
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

std::optional<std::string> ExtractPackage(std::string_view compound) {
    EnsureGsf();
    // FALSE keeps ownership of compound's bytes with the caller, and they outlive this input.
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(compound.data()),
                                                static_cast<gsf_off_t>(compound.size()), FALSE));
    if (!input)
        return std::nullopt;
    GError* error = nullptr;
    GsfPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
    // The error text is discarded; failure shows as a null ole.
    if (error)
        g_error_free(error);
    if (!ole)
        return std::nullopt;
    GsfPtr<GsfInput> package(gsf_infile_child_by_name(ole.get(), "Package"));
    if (!package || (GSF_IS_INFILE(package.get()) && gsf_infile_num_children(GSF_INFILE(package.get())) >= 0))
        return std::nullopt; // absent, or a storage rather than a stream
    std::string out;
    guint8 chunk[65536];
    while (gsf_input_remaining(package.get()) > 0) {
        // A 100000-byte stream is read as 65536 bytes, then 34464.
        const auto want = static_cast<std::size_t>(
            std::min<gsf_off_t>(gsf_input_remaining(package.get()), static_cast<gsf_off_t>(sizeof chunk)));
        // A failed read drops the whole result rather than returning a partial package.
        if (!gsf_input_read(package.get(), want, chunk))
            return std::nullopt;
        out.append(reinterpret_cast<const char*>(chunk), want);
    }
    return out;
}

} // namespace zova
