/*
 * Flattens a scene into one vertex and one index buffer at construction, then repeats a single
 * indexed draw from them. The constructor bakes each part's world matrix into its positions, so
 * draw() needs only the view-projection matrix. Nothing is read from the scene afterwards: parts
 * moved or hidden later still draw as they were. The vertex array made here ties the buffers to
 * the drawing, so draw() too needs the constructor's context current.
 */
#pragma once
// The bare minimum that draws a scene's triangles, the yardstick of the
// frame-rate benchmarks: one buffer of world-space positions, one
// glDrawElements, a shader that only transforms.

#include "scene/scene.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

#include <memory>
#include <vector>

class BareDraw {
public:
    /// Builds the buffers of every displayed part's triangles; the caller's
    /// context is current.
    explicit BareDraw(const qv::Scene &scene)
    {
        gl.initializeOpenGLFunctions();
        std::vector<qv::Vec3> positions;
        std::vector<std::uint32_t> indices;
        // A group used by several parts is written once for each of them, because their world
        // positions differ.
        for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p)) {
            const qv::Model *m = scene.model(scene.part(p)->model);
            if (!m || !scene.effectivelyDisplayed(p))
                continue;
            const qv::Mat4 world = scene.worldMatrix(p);
            const qv::JoinedMesh joined = m->joinedMesh();
            const qv::Mesh &mesh = joined.mesh;
            // Each mesh's indices count from its own first vertex, so they are shifted by the
            // vertices already stored: after a mesh of 8 vertices, index 2 of the next becomes 10.
            const auto base = std::uint32_t(positions.size());
            for (const qv::Vec3 &v : mesh.positions)
                positions.push_back(world.transformPoint(v));
            for (std::uint32_t i : mesh.indices)
                indices.push_back(base + i);
        }
        m_indexCount = int(indices.size());
        m_program = std::make_unique<QOpenGLShaderProgram>();
        m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * vec4(a_position, 1.0); })");
        m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, R"(#version 330 core
out vec4 o_colour;
void main() { o_colour = vec4(0.8, 0.6, 0.4, 1.0); })");
        m_program->link();
        gl.glGenVertexArrays(1, &m_vao);
        gl.glGenBuffers(1, &m_vbo);
        gl.glGenBuffers(1, &m_ibo);
        // Bound before the index buffer, since the vertex array records that binding and draw()
        // relies on it alone.
        gl.glBindVertexArray(m_vao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(qv::Vec3)), positions.data(),
                        GL_STATIC_DRAW);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                        GL_STATIC_DRAW);
        gl.glEnableVertexAttribArray(0);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(qv::Vec3), nullptr);
        gl.glBindVertexArray(0);
    }
    /// Releases the buffers; the context they were made in is current.
    ~BareDraw()
    {
        gl.glDeleteVertexArrays(1, &m_vao);
        gl.glDeleteBuffers(1, &m_vbo);
        gl.glDeleteBuffers(1, &m_ibo);
    }
    // A copy would hold the same buffer names, and both destructors would delete them.
    BareDraw(const BareDraw &) = delete;
    BareDraw &operator=(const BareDraw &) = delete;

    /// Clears a frame of `size` and draws every triangle through `viewProj`.
    void draw(QSize size, const qv::Mat4 &viewProj)
    {
        gl.glViewport(0, 0, size.width(), size.height());
        gl.glClearColor(0.55f, 0.7f, 0.9f, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.glEnable(GL_DEPTH_TEST);
        m_program->bind();
        // GL_FALSE sends the matrix untransposed, so its elements must lie in column-major order.
        gl.glUniformMatrix4fv(m_program->uniformLocation("u_viewProj"), 1, GL_FALSE, viewProj.m);
        gl.glBindVertexArray(m_vao);
        gl.glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
        gl.glBindVertexArray(0);
    }

    QOpenGLFunctions_3_3_Core gl;

private:
    // Destroyed after the destructor's body has run, so the context must stay current until
    // destruction is complete.
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    int m_indexCount = 0;
};
