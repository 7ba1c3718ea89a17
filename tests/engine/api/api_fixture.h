#pragma once
// Each test starts from a fresh engine: an empty scene in millimetres.

#include "engine.h"
#include "qvi.h"

#include <gtest/gtest.h>

class EngineTest : public testing::Test {
protected:
    void SetUp() override { qv::engine().reset(); }

    /// A part under `parent` holding one cuboid of `size` mm at `at` (mm, the part's place).
    static int addCuboidPart(int parent, Vector3 at, Vector3 size = {1000, 1000, 1000})
    {
        const int part = Qvi_CreateChildParts(parent);
        Vector3 rot{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rot, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 loc{};
        Qvi_SetShapeOffset(model, shape, loc, rot, size);
        return part;
    }
};

/// A new part under `parent` named `name`.
inline int namedPart(int parent, const char *name)
{
    const int part = Qvi_CreateChildParts(parent);
    QString n = QString::fromUtf8(name);
    Qvi_SetPartsName(part, n);
    return part;
}

/// Saves the whole scene as the document `file`, starts a new document and
/// opens the saved one (wrap the call in ASSERT_NO_FATAL_FAILURE).
inline void saveAndReopen(const QString &file)
{
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, file, comment, 0, 0), 0);
    ASSERT_EQ(Qvi_Initialize(), 0);
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, file, comment, 0, flags), 0);
}

inline void expectVec(const Vector3 &a, const Vector3 &b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
