#pragma once
// What the export hands every document routine beside the proposal: the choices and settings that
// come from the window or the command line, never from a global.

#include "documents/office/protection.h"

#include <filesystem>
#include <string>

namespace zova {

struct tDocumentOptions {
    // The proposal has errors in the document's language: the document gets the watermark.
    bool Incomplete = false;
    // The password of the tracked-changes protection (read from the settings by the caller).
    std::string ProtectionPassword;
    // The verifier of that password made once for the whole export (its hash is slow on purpose);
    // null: the one this process keeps for the password.
    const office::ProtectionVerifier* Protection = nullptr;
    // A folder whose .docx files replace built-in templates of the same name; empty for none.
    std::filesystem::path TemplatesFolder;
};

inline constexpr const char* kIncompleteAgreement = "Incomplete Agreement - Do Not Sign";

} // namespace zova
