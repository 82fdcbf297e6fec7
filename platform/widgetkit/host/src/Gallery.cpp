// gallery: every supported family for the placeholder and for every timeline entry, as PNG pictures drawn
// by worker processes on all the machine's cores, and an index.html that shows them in a grid by family with
// each entry's date.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Drawing.h"
#include "ui/render/ImageCache.h"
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

// One line that follows the pictures as they are done: rewritten in place on a terminal, a line per
// tenth elsewhere.
class Progress {
  public:
    Progress(const HostContext& context, std::size_t total)
        : context_(context), total_(total), terminal_(&context.err == &std::cerr && ::isatty(2)) {}

    void done() {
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

struct Job {
    WidgetFamily family;
    const Shown* shown;
};

// The pictures are drawn by worker processes, forks of this one, at most one per core at a time.
// Each draws a few pictures and exits: a process's memory stays that of a few pictures however many
// there are, where one process drawing them all would keep every font, picture and cache it met.
constexpr std::size_t picturesPerWorker = 32;

// What the workers share: the next job to take, and whether to stop taking any.
struct Shared {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
};
static_assert(std::atomic<std::size_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the workers share these through memory, without locks");

// A worker reports on its pipe, one line per picture: "done", or "fail MESSAGE" before it stops.
void report(int fd, std::string_view line) {
    std::string text = std::string(line) + '\n';
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // the parent is gone: nobody to tell
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// In the worker process: draws jobs until its share is done, then ends the process.
[[noreturn]] void work(const AnyWidgetConfiguration& configuration, const std::vector<Job>& jobs,
                       const std::string& out, Shared& shared, int fd) {
    // Images are drawn afresh for each picture: kept rasters would cost more memory than the time they
    // save here.
    ui::render::ImageCache::shared().setRasterBudget(0);
    for (std::size_t drawn = 0; drawn < picturesPerWorker && !shared.stop.load(); ++drawn) {
        const std::size_t i = shared.next.fetch_add(1);
        if (i >= jobs.size()) break;
        const Job& job = jobs[i];
        ui::Size size = drawing::defaultScreen().size(job.family);
        ui::WidgetRenderingMode mode = drawing::defaultMode(job.family);
        ui::Environment env =
            drawing::environment(job.family, mode, ui::SystemVersion{18, 0}, job.shown->entry.date, 3);
        ui::LayoutTree tree = drawing::layOut(configuration, job.shown->entry, size, env);
        ui::render::RenderOptions options;
        options.scale = 3;
        options.mode = mode;
        std::string path = (std::filesystem::path(out) / fileName(job.family, job.shown->index)).string();
        ui::render::WriteResult written = ui::render::writePNG(ui::draw(tree), options, path);
        if (!written) {
            report(fd, "fail " + written.error);
            ::_exit(1);
        }
        report(fd, "done");
    }
    ::_exit(0);
}

struct Worker {
    pid_t pid;
    int fd;              // the read end of its pipe
    std::string pending; // a line not yet complete
};

// Draws every job on worker processes; the first failure, or "" when every picture was written.
std::string drawAll(const HostContext& context, const AnyWidgetConfiguration& configuration,
                    const std::vector<Job>& jobs, const std::string& out) {
    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return std::string("cannot share memory with the workers: ") + std::strerror(errno);
    Shared* shared = new (memory) Shared;
    const std::size_t cores = std::min(coresAvailable(), jobs.size());

    Progress progress(context, jobs.size());
    std::vector<Worker> running;
    std::string failure;
    const auto fail = [&](std::string message) {
        if (failure.empty()) failure = std::move(message);
        shared->stop = true;
    };
    for (;;) {
        while (failure.empty() && running.size() < cores && shared->next.load() < jobs.size()) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0) {
                if (running.empty()) fail(std::string("cannot start a worker: ") + std::strerror(errno));
                break;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(ends[0]);
                for (const Worker& w : running)
                    ::close(w.fd);
                work(configuration, jobs, out, *shared, ends[1]);
            }
            ::close(ends[1]);
            if (pid < 0) {
                ::close(ends[0]);
                // Fewer workers will do, as long as one runs.
                if (running.empty()) fail(std::string("cannot start a worker: ") + std::strerror(errno));
                break;
            }
            running.push_back({pid, ends[0], {}});
        }
        if (running.empty()) break;

        std::vector<pollfd> fds;
        for (const Worker& w : running)
            fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            // Cannot watch the pipes: let the workers finish what they hold, and wait for each.
            fail(std::string("cannot wait for the workers: ") + std::strerror(errno));
            for (Worker& w : running) {
                ::close(w.fd);
                while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
                }
            }
            running.clear();
            break;
        }
        for (std::size_t k = running.size(); k-- > 0;) {
            if (fds[k].revents == 0) continue;
            Worker& w = running[k];
            char buffer[4096];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                w.pending.append(buffer, static_cast<std::size_t>(n));
                for (std::size_t eol; (eol = w.pending.find('\n')) != std::string::npos;) {
                    const std::string line = w.pending.substr(0, eol);
                    w.pending.erase(0, eol + 1);
                    if (line == "done")
                        progress.done();
                    else if (line.starts_with("fail "))
                        fail(line.substr(5));
                }
                continue;
            }
            // The pipe's end: the worker has finished, or died.
            ::close(w.fd);
            int status = 0;
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFSIGNALED(status))
                fail("a worker drawing the pictures was stopped by signal " +
                     std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")");
            else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                fail("a worker drawing the pictures failed (exit " + std::to_string(WEXITSTATUS(status)) +
                     ")");
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    const bool allTaken = shared->next.load() >= jobs.size();
    shared->~Shared();
    ::munmap(memory, sizeof(Shared));
    if (failure.empty() && !allTaken) return "the workers stopped before every picture was drawn";
    return failure;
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

    // Family by family, so that a worker's few pictures mostly share their fonts and images.
    std::vector<Job> jobs;
    for (WidgetFamily family : configuration.supportedFamilies)
        for (const Shown& s : shown)
            jobs.push_back({family, &s});

    if (std::string error = drawAll(context, configuration, jobs, o.out); !error.empty()) {
        context.err << context.extension.programName << ": " << error << '\n';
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
