// Text fitting (wrap, shrink down to the minimum scale factor, then truncate) and the timer texts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>

#include "Engine.h"

namespace ui {

namespace {

constexpr const char* ellipsis = "\xE2\x80\xA6"; // "…"
constexpr double tolerance = 1e-6;

std::int64_t wholeSeconds(double s) {
    if (!(s > 0)) return 0;
    if (s > 1e15) return 1'000'000'000'000'000; // far beyond any display; keeps the conversion defined
    return static_cast<std::int64_t>(s);
}

std::string formatSeconds(std::int64_t s, bool showsHours) {
    char buf[64];
    if (showsHours && s >= 3600)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
    return buf;
}

// Seconds rounded to microseconds, so that 5000 − 1000.7 counts as 3999.3 and not a hair more.
double clean(double s) {
    return std::round(s * 1e6) / 1e6;
}

} // namespace

std::string timerText(foundation::DateInterval interval, std::optional<foundation::Date> pauseTime,
                      bool countsDown, bool showsHours, foundation::Date clock) {
    double start = interval.start.timeIntervalSince1970, end = interval.end.timeIntervalSince1970;
    double now = clock.timeIntervalSince1970;
    if (pauseTime && pauseTime->timeIntervalSince1970 < now) now = pauseTime->timeIntervalSince1970;
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(now) || end < start)
        return formatSeconds(0, showsHours);
    now = std::clamp(now, start, end);
    // A countdown shows whole seconds still to go (it reads 0:00 only at the end); counting up shows
    // whole seconds gone.
    std::int64_t s =
        countsDown ? wholeSeconds(std::ceil(clean(end - now))) : wholeSeconds(std::floor(clean(now - start)));
    return formatSeconds(s, showsHours);
}

namespace detail {

namespace {

bool allBlank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

// The blanks at a line's break hang outside it; a text of blanks alone is drawn as it is.
std::string_view trimRight(std::string_view s) {
    if (allBlank(s)) return s;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
std::string_view trimLeft(std::string_view s) {
    if (allBlank(s)) return s;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

struct Fit {
    double scale = 1;
    std::vector<std::pair<std::string, double>> lines; // text and width
    double width = 0;                                  // the frame's width
    double ascent = 0, descent = 0;
    bool truncated = false;
    std::string lastSource; // the text the last allowed line stands for
    bool dropped = false;   // whole lines past the limit were left out
    double lineHeight() const { return ascent + descent; }
    Size size() const { return {width, lines.empty() ? 0 : lineHeight() * double(lines.size())}; }
};

class TextL final : public LNode {
  public:
    TextL(Context& ctx, const TextNode& node, const Style& style) : LNode(ctx), node_(node), style_(style) {
        if (node_.timer) {
            const TimerSpec& t = *node_.timer;
            shown_ = timerText(t.interval, t.pauseTime, t.countsDown, t.showsHours, ctx.env.renderClock);
            // The widest text of the run is its length; its digits become the widest digit below.
            double length = t.interval.end.timeIntervalSince1970 - t.interval.start.timeIntervalSince1970;
            template_ = formatSeconds(std::isfinite(length) ? wholeSeconds(std::ceil(clean(length))) : 0,
                                      t.showsHours);
        } else {
            shown_ = node_.content;
        }
        limit_ = style_.lineLimit ? std::max(1, *style_.lineLimit) : 0; // 0: no limit
        minScale_ = style_.minimumScaleFactor;
        if (!(minScale_ > 0)) minScale_ = 0.01;
        minScale_ = std::clamp(minScale_, 0.01, 1.0);
    }

    LayoutNode place(ProposedSize p) override {
        const Fit& f = fit(p);
        LayoutNode n;
        n.kind = LayoutNode::Kind::text;
        n.frame = {0, 0, f.size().width, f.size().height};
        n.group = style_.group();
        LayoutNode::TextData d;
        d.font = style_.font;
        d.drawnFont = style_.fontSpec(f.scale);
        d.scale = f.scale;
        d.color = style_.foregroundColor();
        if (node_.timer) {
            const TimerSpec& t = *node_.timer;
            d.timer =
                LayoutNode::Timer{t.interval.start, t.interval.end, t.pauseTime, t.countsDown, t.showsHours};
        }
        double lh = f.lineHeight();
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            const auto& [text, width] = f.lines[i];
            double x = 0;
            if (style_.textAlignment == TextAlignment::center) x = (f.width - width) / 2;
            if (style_.textAlignment == TextAlignment::trailing) x = f.width - width;
            d.lines.push_back({text, {x, lh * double(i) + f.ascent}, width});
            if (i) d.text += '\n';
            d.text += text;
        }
        n.data = std::move(d);
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override {
        const Fit& f = fit(p);
        Measured m{f.size(), std::nullopt, std::nullopt};
        if (!f.lines.empty()) {
            m.firstBaseline = f.ascent;
            m.lastBaseline = f.lineHeight() * double(f.lines.size() - 1) + f.ascent;
        }
        return m;
    }

  private:
    const TextNode& node_;
    Style style_;
    std::string shown_, template_;
    int limit_ = 0;
    double minScale_ = 1;
    std::deque<std::pair<ProposedSize, Fit>> fits_;
    std::optional<std::string> widestTemplate_;

    double width(std::string_view s, double scale) {
        return ctx_.measure(trimRight(s), style_.fontSpec(scale)).width;
    }

    // The text whose width is the frame's: a timer's widest text, else the text itself.
    const std::string& sizingText() {
        if (!node_.timer) return shown_;
        if (!widestTemplate_) {
            // Digits of the widest width at the base size keep the frame stable as the clock runs.
            FontSpec base = style_.fontSpec(1);
            char widest = '0';
            double best = -1;
            for (char c = '0'; c <= '9'; ++c) {
                double w = ctx_.measure(std::string_view(&c, 1), base).width;
                if (w > best) best = w, widest = c;
            }
            std::string t = template_;
            for (char& c : t)
                if (c >= '0' && c <= '9') c = widest;
            widestTemplate_ = std::move(t);
        }
        return *widestTemplate_;
    }

    std::vector<std::string_view> paragraphs(std::string_view s) {
        std::vector<std::string_view> out;
        std::size_t start = 0;
        for (;;) {
            std::size_t nl = s.find('\n', start);
            out.push_back(
                s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
        return out;
    }

    // Cuts `s` to fit `maxWidth` with "…" where the truncation mode says.
    // `forced`: text is missing after `s`, so the cut shows even when `s` itself fits.
    std::pair<std::string, double> truncate(std::string_view s, double maxWidth, double scale,
                                            bool forced = false) {
        double full = width(s, scale);
        if (!forced && full <= maxWidth + tolerance) return {std::string(trimRight(s)), full};
        if (maxWidth <= tolerance) return {ellipsis, width(ellipsis, scale)}; // the minimum probe
        std::vector<std::size_t> b = ctx_.text.graphemeBoundaries(s);
        if (b.empty() || b.front() != 0) b.insert(b.begin(), 0);
        if (b.back() != s.size()) b.push_back(s.size());
        std::size_t graphemes = b.size() - 1;
        auto make = [&](std::size_t keep) {
            std::string out;
            switch (forced ? TruncationMode::tail : style_.truncation) {
            case TruncationMode::tail:
                out = std::string(trimRight(s.substr(0, b[keep]))) + ellipsis;
                break;
            case TruncationMode::head:
                out = ellipsis + std::string(trimLeft(s.substr(b[graphemes - keep])));
                break;
            case TruncationMode::middle: {
                std::size_t head = (keep + 1) / 2, tail = keep / 2;
                out = std::string(trimRight(s.substr(0, b[head]))) + ellipsis +
                      std::string(trimLeft(s.substr(b[graphemes - tail])));
                break;
            }
            }
            return out;
        };
        // The most graphemes kept whose cut text still fits.
        std::size_t lo = 0, hi = forced ? graphemes : (graphemes > 0 ? graphemes - 1 : 0);
        while (lo < hi) {
            std::size_t mid = (lo + hi + 1) / 2;
            if (width(make(mid), scale) <= maxWidth + tolerance)
                lo = mid;
            else
                hi = mid - 1;
        }
        std::string out = make(lo);
        double w = width(out, scale);
        return {out, w};
    }

    // Greedy wrapping of one paragraph into at most `room` more lines (0: no limit). Returns false
    // when a line is too wide; the last allowed line carries the rest of the paragraph, and its
    // source text goes to `f.lastSource`.
    bool wrap(std::string_view para, double maxWidth, double scale, std::size_t room, Fit& f) {
        std::size_t start = 0, placed = 0;
        if (para.empty()) {
            f.lines.emplace_back(std::string(), 0);
            return true;
        }
        std::vector<std::size_t> breaks;
        bool breaksKnown = false;
        while (start < para.size()) {
            std::string_view rest = para.substr(start);
            bool last = room && placed + 1 == room;
            double restWidth = width(rest, scale);
            if (restWidth <= maxWidth + tolerance || last) {
                f.lines.emplace_back(std::string(trimRight(rest)), restWidth);
                if (last) f.lastSource = std::string(rest);
                return restWidth <= maxWidth + tolerance;
            }
            if (!breaksKnown) {
                breaks = ctx_.text.lineBreaks(para);
                breaksKnown = true;
            }
            // The farthest break whose line fits.
            std::size_t best = 0;
            for (std::size_t b : breaks) {
                if (b <= start || b >= para.size()) continue;
                if (width(para.substr(start, b - start), scale) <= maxWidth + tolerance)
                    best = b;
                else
                    break;
            }
            if (!best) {
                // A word wider than the line breaks between graphemes; at least one goes on each line.
                std::vector<std::size_t> g = ctx_.text.graphemeBoundaries(rest);
                std::size_t cut = 0;
                for (std::size_t x : g) {
                    if (x == 0) continue;
                    if (cut && width(rest.substr(0, x), scale) > maxWidth + tolerance) break;
                    cut = x;
                }
                if (!cut) cut = rest.size();
                best = start + cut;
            }
            std::string_view line = trimRight(para.substr(start, best - start));
            f.lines.emplace_back(std::string(line), width(line, scale));
            ++placed;
            start = best;
            while (start < para.size() && para[start] == ' ')
                ++start;
        }
        return true;
    }

    // Lays the whole text out at `scale`; true when it fits.
    bool layoutAt(std::string_view text, double maxWidth, std::optional<double> maxHeight, double scale,
                  Fit& f) {
        f = Fit{};
        f.scale = scale;
        const TextMetrics& m = ctx_.measure("0", style_.fontSpec(scale));
        f.ascent = m.ascent;
        f.descent = m.descent;
        std::size_t maxLines = std::size_t(limit_);
        if (maxHeight && f.lineHeight() > 0) {
            auto byHeight = std::size_t(std::max(1.0, std::floor(*maxHeight / f.lineHeight() + tolerance)));
            maxLines = maxLines ? std::min(maxLines, byHeight) : byHeight;
        }
        bool fits = true;
        for (std::string_view para : paragraphs(text)) {
            if (maxLines && f.lines.size() == maxLines) {
                // Lines past the limit are dropped; the last line's cut shows that text is missing.
                f.lastSource += ' ';
                f.lastSource += para;
                f.dropped = true;
                fits = false;
                continue;
            }
            std::size_t room = maxLines ? maxLines - f.lines.size() : 0;
            if (!wrap(para, maxWidth, scale, room, f)) fits = false;
        }
        for (const auto& l : f.lines)
            f.width = std::max(f.width, l.second);
        return fits;
    }

    // Fitted at scale 1 when the text fits, else at the largest scale down to the minimum that fits,
    // else truncated at the minimum scale.
    Fit compute(std::string_view text, double maxWidth, std::optional<double> maxHeight) {
        Fit f;
        if (layoutAt(text, maxWidth, maxHeight, 1, f)) return f;
        Fit low;
        if (minScale_ >= 1 || !layoutAt(text, maxWidth, maxHeight, minScale_, low))
            return truncateFit(text, maxWidth, maxHeight, minScale_);
        double lo = minScale_, hi = 1;
        if (limit_ == 1 && text.find('\n') == std::string_view::npos) {
            // One line shrinks in proportion to its width.
            double natural = width(text, 1);
            double guess = natural > 0 ? std::clamp(maxWidth / natural, minScale_, 1.0) : 1.0;
            Fit g;
            if (layoutAt(text, maxWidth, maxHeight, guess, g)) return g;
            hi = guess;
        }
        Fit best = std::move(low);
        for (int i = 0; i < 10; ++i) {
            double mid = (lo + hi) / 2;
            Fit g;
            if (layoutAt(text, maxWidth, maxHeight, mid, g))
                lo = mid, best = std::move(g);
            else
                hi = mid;
        }
        return best;
    }

    Fit truncateFit(std::string_view text, double maxWidth, std::optional<double> maxHeight, double scale) {
        Fit f;
        layoutAt(text, maxWidth, maxHeight, scale, f);
        if (!f.lines.empty() && !f.lastSource.empty()) {
            f.lines.back() = truncate(f.lastSource, maxWidth, scale, f.dropped);
            f.truncated = true;
            f.width = 0;
            for (const auto& l : f.lines)
                f.width = std::max(f.width, l.second);
        } else if (!f.lines.empty()) {
            // A word that had to break between graphemes on its last line.
            f.lines.back() = truncate(f.lines.back().first, maxWidth, scale, false);
            f.truncated = true;
        }
        return f;
    }

    const Fit& fit(ProposedSize p) {
        for (const auto& [q, f] : fits_)
            if (q == p) return f;
        const std::string& sizing = sizingText();
        Fit f;
        std::optional<double> maxHeight;
        if (!p.height.isUnspecified() && p.height.valueOr(0) != infinity) maxHeight = p.height.valueOr(0);
        if (p.width.isUnspecified() || p.width.valueOr(0) == infinity) {
            // The ideal size: no wrapping, only the hard line breaks (and the line limit).
            if (!layoutAt(sizing, infinity, std::nullopt, 1, f))
                f = truncateFit(sizing, infinity, std::nullopt, 1);
        } else {
            f = compute(sizing, p.width.valueOr(0), maxHeight);
        }
        if (shown_.empty() && !node_.timer) f = Fit{};
        if (node_.timer) {
            // The frame keeps the widest text's width; the clock's text is drawn inside it.
            double frameWidth = f.width;
            Fit shown;
            if (!f.truncated) {
                layoutAt(shown_, infinity, std::nullopt, f.scale, shown);
            } else {
                shown = f;
                shown.lines = {truncate(shown_, p.width.valueOr(infinity), f.scale)};
                shown.width = shown.lines.back().second;
            }
            shown.width = std::max(frameWidth, shown.width);
            f = std::move(shown);
        }
        fits_.emplace_back(p, std::move(f));
        return fits_.back().second;
    }
};

} // namespace

LNodePtr makeText(Context& ctx, const TextNode& node, const Style& style) {
    return std::make_unique<TextL>(ctx, node, style);
}

} // namespace detail
} // namespace ui
