#pragma once
// A widget's configuration without user-editable settings: its kind, the provider of its entries, the
// view that draws each entry, and what the host shows and offers (name, description, families,
// content margins). A plain value; each modifier gives a changed copy.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/View.h"
#include "widgetkit/TimelineProvider.h"
#include "widgetkit/WidgetFamily.h"

namespace widgetkit {

template <TimelineProvider P, class Content>
requires std::is_convertible_v<Content, ui::View>
class StaticConfiguration {
  public:
    using Provider = P;
    using Entry = typename P::Entry;
    using ContentClosure = std::function<Content(const Entry&)>;

    StaticConfiguration(std::string kind, P provider, ContentClosure content)
        : kind_(std::move(kind)), provider_(std::move(provider)), content_(std::move(content)) {}

    // Shown as given, never looked up in a string table.
    [[nodiscard]] StaticConfiguration configurationDisplayName(std::string displayName) const {
        StaticConfiguration copy = *this;
        copy.displayName_ = std::move(displayName);
        return copy;
    }
    [[nodiscard]] StaticConfiguration description(std::string description) const {
        StaticConfiguration copy = *this;
        copy.description_ = std::move(description);
        return copy;
    }
    // The families offered, in the order given.
    [[nodiscard]] StaticConfiguration supportedFamilies(std::vector<WidgetFamily> families) const {
        StaticConfiguration copy = *this;
        copy.families_ = std::move(families);
        return copy;
    }
    // The host keeps no margin of its own around the content: the views reach the widget's edges.
    [[nodiscard]] StaticConfiguration contentMarginsDisabled() const {
        StaticConfiguration copy = *this;
        copy.contentMarginsDisabled_ = true;
        return copy;
    }

    const std::string& kind() const { return kind_; }
    const P& provider() const { return provider_; }
    const ContentClosure& content() const { return content_; }
    const std::string& displayName() const { return displayName_; }
    const std::string& descriptionText() const { return description_; }
    const std::vector<WidgetFamily>& families() const { return families_; }
    bool areContentMarginsDisabled() const { return contentMarginsDisabled_; }

  private:
    std::string kind_;
    P provider_;
    ContentClosure content_;
    std::string displayName_;
    std::string description_;
    std::vector<WidgetFamily> families_{allFamilies.begin(), allFamilies.end()};
    bool contentMarginsDisabled_ = false;
};

template <class C> inline constexpr bool isStaticConfiguration = false;
template <class P, class V> inline constexpr bool isStaticConfiguration<StaticConfiguration<P, V>> = true;

} // namespace widgetkit
