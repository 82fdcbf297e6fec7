/*
 * Parses a URL in one pass from left to right, refusing it at the first character that its
 * component does not allow. The parser keeps one copy of the text and records components as
 * offsets and lengths into it. The query accessors return views into that copy, so a view must not
 * outlive its URL. Percent escapes are checked but never decoded, so callers get the raw text.
 */
#include "foundation/URL.h"

#include <cctype>

namespace foundation {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) {
    switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
        return true;
    default:
        return false;
    }
}

// Checks that every character of `s` is allowed (by `extra` beyond unreserved and sub-delims) and that
// every '%' starts a two-digit hex escape.
bool validComponent(std::string_view s, std::string_view extra) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '%') {
            // Both hex digits must exist: in "a%4" the '%' is at 1 and 1 + 2 reaches the size 3,
            // so it is refused, while "a%41" passes.
            if (i + 2 >= s.size()) return false;
            if (!isHex(s[i + 1]) || !isHex(s[i + 2])) return false;
            i += 2;
        } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<URL> URL::fromString(std::string_view text) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ":"
    std::size_t colon = text.find(':');
    // A found colon proves that the text is not empty, so text[0] can be read.
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        char c = text[i];
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    URL url;
    url.text_ = std::string(text);
    url.schemeLength_ = colon;

    std::size_t pos = colon + 1;
    // Whichever of '?' and '#' comes first ends the hierarchical part. In "a:b#c?d" that is the
    // '#', so the later '?' belongs to the fragment and there is no query.
    std::size_t hierEnd = text.find_first_of("?#", pos);
    if (hierEnd == std::string_view::npos) hierEnd = text.size();
    std::string_view hier = text.substr(pos, hierEnd - pos);

    if (hier.substr(0, 2) == "//") {
        std::size_t authStart = pos + 2;
        std::size_t authEnd = text.find('/', authStart);
        if (authEnd == std::string_view::npos || authEnd > hierEnd) authEnd = hierEnd;
        std::string_view authority = text.substr(authStart, authEnd - authStart);
        // The last '@' ends the user info. An earlier one falls inside it and is refused, since
        // only ':' is allowed there as an extra.
        std::size_t at = authority.rfind('@');
        std::size_t hostOffset = at == std::string_view::npos ? 0 : at + 1;
        if (at != std::string_view::npos && !validComponent(authority.substr(0, at), ":")) return std::nullopt;
        std::string_view hostPort = authority.substr(hostOffset);
        std::size_t portColon = hostPort.rfind(':');
        std::string_view host = hostPort;
        // A bracketed host has colons of its own, so the port is looked for after the ']' and
        // portColon is not used. The brackets stay in the host: "[::1]:80" records "[::1]", five
        // characters.
        if (!hostPort.empty() && hostPort.front() == '[') {
            std::size_t close = hostPort.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = hostPort.substr(0, close + 1);
            std::string_view rest = hostPort.substr(close + 1);
            if (!rest.empty() && rest.front() != ':') return std::nullopt;
            for (char c : rest.substr(rest.empty() ? 0 : 1))
                if (!isDigit(c)) return std::nullopt;
            if (!validComponent(host.substr(1, host.size() - 2), ":")) return std::nullopt;
        } else {
            // The port may be empty, as in "h:". Splitting at the last colon leaves any earlier
            // one in the host, where validComponent refuses it: "a:b:1" fails.
            if (portColon != std::string_view::npos) {
                host = hostPort.substr(0, portColon);
                for (char c : hostPort.substr(portColon + 1))
                    if (!isDigit(c)) return std::nullopt;
            }
            if (!validComponent(host, "")) return std::nullopt;
        }
        url.hostStart_ = authStart + hostOffset;
        url.hostLength_ = host.size();
        pos = authEnd;
    } else {
        // Without an authority, as in "mailto:x", the host is an empty range and the path starts
        // right after the scheme's colon.
        url.hostStart_ = pos;
        url.hostLength_ = 0;
    }
    std::string_view path = text.substr(pos, hierEnd - pos);
    if (!validComponent(path, ":@/")) return std::nullopt;
    url.pathStart_ = pos;
    url.pathLength_ = path.size();

    pos = hierEnd;
    if (pos < text.size() && text[pos] == '?') {
        std::size_t qEnd = text.find('#', pos + 1);
        if (qEnd == std::string_view::npos) qEnd = text.size();
        std::string_view query = text.substr(pos + 1, qEnd - pos - 1);
        if (!validComponent(query, ":@/?")) return std::nullopt;
        // Set only when there is a '?', so that query() can tell "x:a?" (an empty query) from
        // "x:a" (none).
        url.queryStart_ = pos + 1;
        url.queryLength_ = query.size();
        pos = qEnd;
    }
    // The fragment is checked, but no offsets are recorded for it. A second '#' is not an allowed
    // character and makes the URL fail.
    if (pos < text.size() && text[pos] == '#') {
        if (!validComponent(text.substr(pos + 1), ":@/?")) return std::nullopt;
    }
    return url;
}

std::optional<std::string_view> URL::query() const {
    if (queryStart_ == std::string::npos) return std::nullopt;
    return std::string_view(text_).substr(queryStart_, queryLength_);
}

std::optional<std::string_view> URL::queryItem(std::string_view name) const {
    auto q = query();
    if (!q) return std::nullopt;
    std::string_view rest = *q;
    while (true) {
        std::size_t amp = rest.find('&');
        std::string_view item = rest.substr(0, amp);
        std::size_t eq = item.find('=');
        // The first match wins: for "b", the query "a=1&b=2&b=3" gives "2". An item without '=' is
        // all name and gives an empty value, not nullopt. Only the first '=' splits, so "a=b=c"
        // gives "b=c" for "a".
        if (item.substr(0, eq) == name) return eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
        if (amp == std::string_view::npos) return std::nullopt;
        rest = rest.substr(amp + 1);
    }
}

} // namespace foundation
