#include "cli/AvatarBatch.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "app/core/SourceLoading.h"
#include "cli/Messages.h"
#include "platform/Exceptions.h"
#include "platform/QtGraphics.h"

namespace pixmoor::cli {

namespace {

// NAME + extension in the folder; a second source of the same name gets NAME-2, and so on,
// so no avatar overwrites another of the same batch.
std::vector<std::string> Destinations(const std::vector<std::string>& sources,
                                      const std::filesystem::path& folder,
                                      const std::string& extension) {
    std::vector<std::string> destinations;
    std::set<std::string> taken;
    for (const std::string& source : sources) {
        const std::string stem = std::filesystem::path(source).stem().string();
        std::string name = stem + extension;
        for (int copy = 2; !taken.insert(name).second; ++copy) {
            name = stem + "-" + std::to_string(copy) + extension;
        }
        destinations.push_back((folder / name).string());
    }
    return destinations;
}

// The batch's one voice on stderr: failures, warnings and what byte limits gave up, as
// lines, and on a terminal a progress line that they never break into.
class TBatchReport {
public:
    explicit TBatchReport(std::size_t total) : m_total(total), m_terminal(::isatty(2) != 0) {}

    void Failed(const std::string& source, const std::string& message) {
        const std::lock_guard lock(m_mutex);
        ++m_failed;
        PrintLine(source, message);
    }
    void Warned(const std::string& source, const std::string& message) {
        Noted(source, "warning: " + message);
    }
    void Noted(const std::string& source, const std::string& message) {
        const std::lock_guard lock(m_mutex);
        PrintLine(source, message);
    }
    void Done() {
        const std::lock_guard lock(m_mutex);
        ++m_done;
        ShowProgress();
    }
    void Finish() {
        if (m_terminal) {
            std::cerr << "\r\033[K" << std::flush;
        }
    }
    bool AnyFailed() const { return m_failed > 0; }

private:
    // Every line names its source: the sources of a batch convert at once.
    void PrintLine(const std::string& source, const std::string& message) {
        std::cerr << (m_terminal ? "\r\033[K" : "") << ProgramPrefix << OneLine(source) << ": "
                  << OneLine(message) << "\n";
        ShowProgress();
    }
    void ShowProgress() {
        if (m_terminal) {
            std::cerr << "\r" << m_done << "/" << m_total << " avatars" << std::flush;
        }
    }

    std::mutex m_mutex;
    std::size_t m_total;
    std::size_t m_done = 0;
    std::size_t m_failed = 0;
    bool m_terminal;
};

// A source's conversion whose warnings go to the batch's report under its name.
class TBatchConversion : public TCommandConversion {
public:
    TBatchConversion(const std::string& source, TBatchReport& report)
        : TCommandConversion(source), m_report(report) {}
    void Warning(const std::string& message) override { m_report.Warned(Source(), message); }
    void Notice(const std::string& message) override { m_report.Noted(Source(), message); }

private:
    TBatchReport& m_report;
};

bool AnyMetafile(const std::vector<std::string>& sources) {
    return std::any_of(sources.begin(), sources.end(), [](const std::string& source) {
        const std::string key = FileTypeKey(source);
        return key == ".WMF" || key == ".EMF";
    });
}

// Metafile text needs Qt's font machinery, which must be started on this thread before
// the workers draw. Without the module each metafile fails on its own line instead.
void StartMetafileText() {
    try {
        QtGraphics().EnsureFontSupport();
    } catch (const EInvalidGraphic&) {
    }
}

}  // namespace

int RunAvatarBatch(const std::vector<std::string>& sources, const std::string& folder,
                   const std::string& extension, const TAvatarSettings& settings) {
    std::filesystem::create_directories(folder);
    const std::vector<std::string> destinations = Destinations(sources, folder, extension);
    if (AnyMetafile(sources)) {
        StartMetafileText();
    }
    TBatchReport report(sources.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t index = next++; index < sources.size(); index = next++) {
            try {
                TBatchConversion conversion(sources[index], report);
                MakeAvatar(sources[index], destinations[index], settings, conversion);
            } catch (const std::exception& error) {
                report.Failed(sources[index], ErrorMessage(error));
            }
            report.Done();
        }
    };
    // One more than the cores: each avatar waits on the disk (reading the source, flushing
    // the saved file and its folder), and the extra worker keeps every core busy meanwhile.
    const std::size_t workers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency() + 1, 1, sources.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < workers; ++i) {
            threads.emplace_back(work);
        }
    }
    report.Finish();
    return report.AnyFailed() ? 1 : 0;
}

}  // namespace pixmoor::cli
