/*
 * Joins the filled-in parts of a problem into one line, leaving out each empty part together with
 * its separator.
 */
#include "app/ContentProblem.h"

#include "engine/core/Quote.h"

std::string ContentProblem::Line() const {
    if (file.empty())
        return text;  // a loader's line, naming its place itself
    std::string line = file;
    std::string where;
    if (!object.empty())
        where = "object " + engine::Quote(object);
    // With no object, `where` can start here: component Enemy, field "_hp".
    if (!component.empty())
        where += (where.empty() ? "component " : ", component ") + component;
    if (!field.empty())
        where += (where.empty() ? "field " : ", field ") + engine::Quote(field);
    if (!where.empty())
        line += ": " + where;
    return line + ": " + text;
}
