// TEMPORARY
#include "platform/store/PreferenceStore.h"
namespace platform {
static std::map<std::string, PreferenceStore::Value> g;
PreferenceStore::PreferenceStore(const std::string& path, Log& log) : path_(path), log_(log) { g.clear(); }
PreferenceStore::~PreferenceStore() {}
bool PreferenceStore::HasKey(const std::string& k) const { return g.count(k); }
std::int32_t PreferenceStore::GetInt(const std::string& k, std::int32_t a) const { auto it = g.find(k); return it != g.end() && std::holds_alternative<std::int32_t>(it->second) ? std::get<std::int32_t>(it->second) : a; }
std::string PreferenceStore::GetString(const std::string& k, const std::string& a) const { auto it = g.find(k); return it != g.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : a; }
void PreferenceStore::SetInt(const std::string& k, std::int32_t v) { g[k] = v; }
void PreferenceStore::SetString(const std::string& k, const std::string& v) { g[k] = v; }
void PreferenceStore::DeleteKey(const std::string& k) { g.erase(k); }
std::map<std::string, PreferenceStore::Value> PreferenceStore::All() const { return g; }
}
