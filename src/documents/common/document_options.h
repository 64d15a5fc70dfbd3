#pragma once
// What the export hands every document routine beside the proposal: the choices and settings that
// come from the window or the command line, never from a global.

#include <filesystem>
#include <string>

namespace zova {

struct tDocumentOptions {
    // The proposal has errors in the document's language: the document gets the watermark.
    bool Incomplete = false;
    // The password of the tracked-changes protection (read from the settings by the caller). The
    // documents take its verifier that the process shares (SharedProtection), made once.
    std::string ProtectionPassword;
    // A folder whose .docx files replace built-in templates of the same name; empty for none.
    std::filesystem::path TemplatesFolder;
};

inline constexpr const char* kIncompleteAgreement = "Incomplete Agreement - Do Not Sign";

} // namespace zova
