#pragma once
// Node matrices of a CHR model: one world matrix per node, from the rest
// pose or from an animation sample, and the box of the posed vertices.
// Posing runs per frame and node; the overloads with an output list and a
// PoseWorkspace reuse their storage and allocate nothing once warmed up.

#include <cstdint>
#include <vector>

#include "engine/formats/anm_sample.h"
#include "engine/formats/chr_model.h"
#include "engine/core/mat4.h"
#include "engine/core/vec3.h"

namespace halvex {

// Scratch lists for posing, kept by the caller between frames.
struct PoseWorkspace {
  std::vector<Mat4> local;
  std::vector<std::uint8_t> state;
  std::vector<std::uint32_t> chain;
};

// Each node's local matrix combined with its ancestors': world = parent's
// world × local. A parent index that is negative, out of range or the node
// itself makes a root; a parent cycle is cut where the upward walk meets a
// node already on its chain, which becomes a root. Nodes past the end of
// localMatrices count as identity.
std::vector<Mat4> worldNodeMatrices(const Model& model, const std::vector<Mat4>& localMatrices);
void worldNodeMatrices(const Model& model, const std::vector<Mat4>& localMatrices, std::vector<Mat4>& out,
                       PoseWorkspace& workspace);

// The rest pose: every node moved to its rest position.
std::vector<Mat4> restNodeMatrices(const Model& model);
void restNodeMatrices(const Model& model, std::vector<Mat4>& out, PoseWorkspace& workspace);

// The pose of an animation sample (one NodePose per node, in node order).
// A node's local matrix is T × R × S: scaled, rotated, then moved to its
// rest position plus (translation − firstKey). Nodes without a pose keep
// their rest-pose local matrix.
std::vector<Mat4> posedNodeMatrices(const Model& model, const std::vector<NodePose>& poses);
void posedNodeMatrices(const Model& model, const std::vector<NodePose>& poses, std::vector<Mat4>& out,
                       PoseWorkspace& workspace);

// One entry per mesh: the node (group) whose matrix moves it, or -1. A mesh
// named by several groups keeps the last.
std::vector<std::int32_t> nodeMeshMap(const Model& model);
void nodeMeshMap(const Model& model, std::vector<std::int32_t>& out);

// The matrix that moves a mesh whose map entry is `node`: nodeMatrices[node],
// or the identity when that is no valid index.
const Mat4& meshMatrix(const std::vector<Mat4>& nodeMatrices, std::int32_t node);

// The axis-aligned box of every mesh vertex under its node's matrix (the
// identity for a mesh without a valid node). (0,0,0)–(0,0,0) without vertices.
void posedBounds(const Model& model, const std::vector<Mat4>& nodeMatrices, Vec3& outMin, Vec3& outMax);
// outMax.x − outMin.x of posedBounds, worked out for x alone; the
// mesh-to-node list is kept by the caller.
float posedWidth(const Model& model, const std::vector<Mat4>& nodeMatrices, std::vector<std::int32_t>& meshNodes);

// The same with the mesh-to-node list kept by the caller (nothing allocated
// once it has grown to the model's mesh count).
void posedBounds(const Model& model, const std::vector<Mat4>& nodeMatrices, Vec3& outMin, Vec3& outMax,
                 std::vector<std::int32_t>& meshNodes);

}  // namespace halvex
