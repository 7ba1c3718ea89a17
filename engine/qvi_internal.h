#pragma once
// Shared helpers of the flat functions: every entry point resolves its
// arguments, fails through QV_FAIL_IF with the value its callers expect, then
// delegates to the object model.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcQvi)

/// Logs "<function>: <condition>" and returns `ret` when `cond` holds.
#define QV_FAIL_IF(cond, ret)                                                   \
    do {                                                                        \
        if (cond) {                                                             \
            qCWarning(lcQvi, "%s: %s", __func__, #cond);                        \
            return ret;                                                         \
        }                                                                       \
    } while (false)

#include "engine.h"

#include <cmath>
#include <exception>
#include <new>

namespace qv::api {

inline Engine &eng() { return engine(); }
inline Scene &scn() { return engine().scene(); }

/// Looks up a part, null when the index is not alive.
inline Part *partAt(int index) { return scn().editPart(index); }
inline const Part *constPartAt(int index) { return scn().part(index); }

/// Runs the body of a function that reads outside files as a last guard:
/// the readers refuse damage themselves, but should an exception still leave
/// one (memory running out included) it is logged and the function answers
/// `failure`. Readers build into a scene of their own, so the open one is
/// untouched then.
template <class R, class Body>
R guarded(const char *function, R failure, Body &&body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc &) {
        qCWarning(lcQvi, "%s: out of memory", function);
    } catch (const std::exception &e) {
        qCWarning(lcQvi, "%s: %s", function, e.what());
    } catch (...) {
        qCWarning(lcQvi, "%s: unexpected failure", function);
    }
    return failure;
}

} // namespace qv::api

using namespace qv::api;
