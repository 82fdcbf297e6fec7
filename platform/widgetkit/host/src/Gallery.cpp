// gallery: every supported family for the placeholder and for every timeline entry, as PNG pictures on
// all the machine's cores, and an index.html that shows them in a grid by family with each entry's date.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Drawing.h"
#include "ui/render/Render.h"
#include "widgetkit/host/JSONWriter.h"

namespace widgetkit::host {
namespace {

struct GalleryOptions {
    std::string out;
};

// One column of the index: the placeholder (entry -1) or a timeline entry.
struct Shown {
    long index; // -1: the placeholder
    AnyEntry entry;
};

std::string fileName(WidgetFamily family, long index) {
    return std::string(name(family)) + "-" +
           (index < 0 ? std::string("placeholder") : std::to_string(index)) + ".png";
}

std::string escapeHTML(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// "2026-01-01 00:00:00 UTC" for the date's whole seconds; "" when the calendar cannot hold them.
std::string calendarDate(foundation::Date date) {
    double s = std::trunc(date.timeIntervalSince1970);
    if (!(s > -1e15 && s < 1e15)) return "";
    std::time_t t = static_cast<std::time_t>(s);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return "";
    char buffer[64];
    std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return std::string(buffer, n);
}

// Lock-screen pictures are white on clear: they sit on a dark checkerboard.
std::string indexHTML(const AnyWidgetConfiguration& configuration, const std::vector<Shown>& shown) {
    const drawing::Screen& screen = drawing::defaultScreen();
    std::string html =
        "<!doctype html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        escapeHTML(configuration.displayName) + " (" + escapeHTML(configuration.kind) +
        ")</title>\n<style>\n"
        "body { font-family: sans-serif; background: #f2f2f4; color: #222; margin: 24px; }\n"
        ".grid { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; }\n"
        "figure { margin: 0; }\n"
        "img { display: block; background: repeating-conic-gradient(#2c2c30 0 25%, #3a3a3f 0 50%) 0 0 / "
        "16px 16px; border-radius: 12px; }\n"
        "figcaption { font-size: 12px; margin-top: 4px; line-height: 1.4; }\n"
        "</style>\n</head>\n<body>\n<h1>" +
        escapeHTML(configuration.displayName) + "</h1>\n<p>" + escapeHTML(configuration.description) +
        "</p>\n<p>" + std::to_string(shown.size() - 1) + " timeline entries and the placeholder, on a " +
        std::to_string(screen.width) + "×" + std::to_string(screen.height) + " screen.</p>\n";
    for (WidgetFamily family : configuration.supportedFamilies) {
        ui::Size size = screen.size(family);
        html += "<h2>" + std::string(name(family)) + " <small>" + json::number(size.width) + "×" +
                json::number(size.height) + " pt</small></h2>\n<div class=\"grid\">\n";
        for (const Shown& s : shown) {
            std::string label = s.index < 0 ? "placeholder" : "entry " + std::to_string(s.index);
            html += "<figure><img src=\"" + fileName(family, s.index) + "\" width=\"" +
                    json::number(size.width) + "\" height=\"" + json::number(size.height) + "\" alt=\"" +
                    label + "\"><figcaption>" + label + "<br>" + calendarDate(s.entry.date) + "<br>" +
                    json::number(s.entry.date.timeIntervalSince1970) + "</figcaption></figure>\n";
        }
        html += "</div>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

// One line that the workers update as pictures are done: rewritten in place on a terminal, a line per
// tenth elsewhere.
class Progress {
  public:
    Progress(const HostContext& context, std::size_t total)
        : context_(context), total_(total), terminal_(&context.err == &std::cerr && ::isatty(2)) {}

    void done() {
        std::lock_guard lock(mutex_);
        ++done_;
        std::string line = context_.extension.programName + ": gallery: " + std::to_string(done_) + "/" +
                           std::to_string(total_) + " pictures";
        if (terminal_) {
            context_.err << '\r' << line << (done_ == total_ ? "\n" : "") << std::flush;
        } else if (done_ == total_ || done_ * 10 / total_ != (done_ - 1) * 10 / total_) {
            context_.err << line << '\n';
        }
    }

  private:
    const HostContext& context_;
    std::size_t total_;
    bool terminal_;
    std::mutex mutex_;
    std::size_t done_ = 0;
};

// The cores this process may run on (its affinity mask, as taskset or a container sets it).
std::size_t coresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

ExitStatus gallery(const HostContext& context, const GalleryOptions& o) {
    ExitStatus status = ExitStatus::success;
    std::optional<AnyWidgetConfiguration> evaluated = drawing::evaluate(context, status);
    if (!evaluated) return status;
    const AnyWidgetConfiguration& configuration = *evaluated;

    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec || !std::filesystem::is_directory(o.out)) {
        context.err << context.extension.programName << ": cannot make the folder " << o.out << ": "
                    << (ec ? ec.message() : "a file of that name is in the way") << '\n';
        return ExitStatus::failure;
    }

    TimelineProviderContext request{configuration.supportedFamilies.empty()
                                        ? WidgetFamily::systemSmall
                                        : configuration.supportedFamilies.front(),
                                    {},
                                    false};
    std::vector<Shown> shown{{-1, configuration.provider.placeholder(request)}};
    AnyTimeline timeline = configuration.provider.timeline(request);
    for (std::size_t i = 0; i < timeline.entries.size(); ++i)
        shown.push_back({static_cast<long>(i), std::move(timeline.entries[i])});

    struct Job {
        WidgetFamily family;
        const Shown* shown;
    };
    std::vector<Job> jobs;
    for (const Shown& s : shown)
        for (WidgetFamily family : configuration.supportedFamilies)
            jobs.push_back({family, &s});

    Progress progress(context, jobs.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::string firstError;
    auto work = [&] {
        while (!failed.load()) {
            std::size_t i = next.fetch_add(1);
            if (i >= jobs.size()) return;
            const Job& job = jobs[i];
            ui::Size size = drawing::defaultScreen().size(job.family);
            ui::WidgetRenderingMode mode = drawing::defaultMode(job.family);
            ui::Environment env =
                drawing::environment(job.family, mode, ui::SystemVersion{18, 0}, job.shown->entry.date, 3);
            ui::LayoutTree tree = drawing::layOut(configuration, job.shown->entry, size, env);
            ui::render::RenderOptions options;
            options.scale = 3;
            options.mode = mode;
            std::string path =
                (std::filesystem::path(o.out) / fileName(job.family, job.shown->index)).string();
            ui::render::WriteResult written = ui::render::writePNG(ui::draw(tree), options, path);
            if (!written) {
                std::lock_guard lock(errorMutex);
                if (firstError.empty()) firstError = written.error;
                failed = true;
                return;
            }
            progress.done();
        }
    };
    std::size_t workers = std::min(coresAvailable(), jobs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    if (failed) {
        context.err << context.extension.programName << ": " << firstError << '\n';
        return ExitStatus::failure;
    }

    std::string index = (std::filesystem::path(o.out) / "index.html").string();
    std::string error = drawing::writeFileAtomically(index, indexHTML(configuration, shown));
    if (!error.empty()) {
        context.err << context.extension.programName << ": " << error << '\n';
        return ExitStatus::failure;
    }
    context.err << context.extension.programName << ": gallery: " << index << '\n';
    return ExitStatus::success;
}

} // namespace

Command galleryCommand() {
    auto options = std::make_shared<GalleryOptions>();
    return {"gallery", "Draws every family for the placeholder and every timeline entry, with an index.html",
            [options](CLI::App& app) {
                app.add_option("--out", options->out, "The folder for the pictures and index.html")
                    ->type_name("DIR")
                    ->required();
            },
            [options](const HostContext& context) { return gallery(context, *options); }};
}

} // namespace widgetkit::host
