/*
 * Builds the two process-wide lookup tables the reader uses: extension label to class, and
 * application identity to class. Each is filled once, on first use, from a fixed list and searched
 * from its end. MakeAppIdentity turns text into the fixed 11-byte key that the application table
 * compares whole.
 */
#include "gif/model/GIFExtensionRegistry.h"

#include <algorithm>

#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFCommentExtension.h"
#include "gif/model/GIFFormat.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFTextExtension.h"

namespace pixmoor {

// One entry per known label; no label appears twice, so the reverse search only matters for
// entries added later.
TExtensionList::TExtensionList()
    : m_entries{{gifformat::PlainTextLabel, &TGIFTextExtension::Class},
                {gifformat::GraphicControlLabel, &TGIFGraphicControlExtension::Class},
                {gifformat::CommentLabel, &TGIFCommentExtension::Class},
                {gifformat::ApplicationLabel, &TGIFApplicationExtension::Class}} {}

const TGIFExtensionClass* TExtensionList::ClassForLabel(std::uint8_t label) const {
    // Searching backwards means a later entry for the same label wins.
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                    [label](const Entry& entry) { return entry.Label == label; });
    return found == m_entries.rend() ? nullptr : found->Class;
}

// Both identities map to the same loop class, so a file with either is read as the same kind.
TAppExtensionList::TAppExtensionList()
    : m_entries{{MakeAppIdentity("NETSCAPE2.0"), &TGIFAppExtNSLoop::Class},
                {MakeAppIdentity("ANIMEXTS1.0"), &TGIFAppExtNSLoop::Class}} {}

const TGIFExtensionClass* TAppExtensionList::ClassForIdentity(
    const TGIFAppIdentity& identity) const {
    const auto found =
        std::find_if(m_entries.rbegin(), m_entries.rend(),
                     [&identity](const Entry& entry) { return entry.Identity == identity; });
    // Null means the identity has no registered class.
    return found == m_entries.rend() ? nullptr : found->Class;
}

const TExtensionList& ExtensionClasses() {
    // A function-local static, made on the first call and shared afterwards.
    static const TExtensionList registry;
    return registry;
}

const TAppExtensionList& AppExtensionClasses() {
    static const TAppExtensionList registry;
    return registry;
}

TGIFAppIdentity MakeAppIdentity(std::string_view text) {
    TGIFAppIdentity identity{};
    // "NETSCAPE2.0" fills all 11 bytes exactly; shorter text leaves the remaining bytes zero from
    // value-initialisation, and longer text is cut.
    std::copy_n(text.begin(), std::min(text.size(), identity.size()), identity.begin());
    return identity;
}

}  // namespace pixmoor
