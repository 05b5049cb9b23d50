/*
 * Loads translations keyed by their English text and looks them up, giving the English back when
 * there is none. Loading reports bad entries and keeps the good ones. The process shares one
 * current catalog, a revision number that rises with each replacement, and an optional observer of
 * the texts requested through Tr.
 */
#include "engine/core/MessageCatalog.h"

namespace eng {
namespace {

MessageCatalog g_current;
// Code that keeps translated text can compare this number with the one it saw earlier to learn
// that the text is stale.
unsigned g_revision = 0;
std::function<void(const std::string&)> g_observer;

}  // namespace

MessageCatalog MessageCatalog::FromJson(const Json& json, std::vector<std::string>& problems) {
    MessageCatalog c;
    if (!json.is_object()) {
        problems.push_back("the catalog is not a JSON object");
        return c;
    }
    // A missing or non-text language is not reported as a problem; the field keeps its default.
    if (auto it = json.find("language"); it != json.end() && it->is_string()) c.language_ = it->get<std::string>();
    const auto messages = json.find("messages");
    if (messages == json.end() || !messages->is_object()) {
        problems.push_back("no \"messages\" object");
        return c;
    }
    for (const auto& [english, text] : messages->items()) {
        if (text.is_string()) {
            c.messages_[english] = text.get<std::string>();
            continue;
        }
        // contains goes before each lookup because [] on a const JSON object requires the key to
        // exist.
        const bool plural = text.is_object() && text.contains("one") && text["one"].is_string() &&
                            text.contains("other") && text["other"].is_string();
        if (plural)
            c.plurals_[english] = {text["one"].get<std::string>(), text["other"].get<std::string>()};
        else
            problems.push_back("\"" + english + "\" is neither a text nor a plural");
    }
    return c;
}

bool MessageCatalog::Has(const std::string& english) const {
    return messages_.count(english) > 0 || plurals_.count(english) > 0;
}

std::string MessageCatalog::Translate(const std::string& english) const {
    const auto it = messages_.find(english);
    return it == messages_.end() ? english : it->second;
}

std::string MessageCatalog::Plural(const std::string& one, const std::string& other, long long count) const {
    // Plurals are keyed by the English "other" form alone; `one` serves only as the fallback for a
    // count of 1. Counts of 0, 2 or -1 take the "other" form.
    const auto it = plurals_.find(other);
    if (it == plurals_.end()) return count == 1 ? one : other;
    return count == 1 ? it->second.one : it->second.other;
}

std::vector<std::string> MessageCatalog::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : messages_) keys.push_back(entry.first);
    for (const auto& entry : plurals_) keys.push_back(entry.first);
    return keys;
}

// The reference is to the shared object, which SetCurrent overwrites in place: a caller that keeps
// it sees the new catalog, but references to texts inside may dangle.
const MessageCatalog& MessageCatalog::Current() { return g_current; }

void MessageCatalog::SetCurrent(MessageCatalog catalog) {
    g_current = std::move(catalog);
    ++g_revision;
}

unsigned MessageCatalog::Revision() { return g_revision; }

std::string MessageCatalog::Tr(const std::string& english) {
    // Called before the lookup, so the observer also hears of texts that have no translation.
    if (g_observer) g_observer(english);
    return g_current.Translate(english);
}

// Replaces the previous observer; an empty function turns observation off.
void MessageCatalog::ObserveRequests(std::function<void(const std::string&)> observer) {
    g_observer = std::move(observer);
}

}  // namespace eng
