/*
 * Asks the current runtime's TemplateCache for a template's root and logs the error text that
 * comes back with a null, so callers have only the pointer to check.
 */
#include "engine/content/Resources.h"

#include <string>

#include "engine/content/detail/ContentFile.h"
#include "engine/content/detail/TemplateCache.h"
#include "engine/core/Log.h"

namespace engine {

GameObject* Resources::Load(std::string_view path) {
    std::string error;
    GameObject* root = TemplateCache::Current().Get(path, error);
    if (!root)
        Log::Error(error);
    return root;
}

void Resources::ReportMissing(std::string_view path, const char* typeName) {
    Log::Error(ContentFile::DisplayName(path) + ": the template root has no " + typeName);
}

}  // namespace engine
