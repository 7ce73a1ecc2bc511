/*
 * Parses the input as a CHR model and checks the result's promises: whole vertex triples, corner
 * indexes inside them, texture pixels matching width times height and one group per node.
 */
#include "engine/formats/chr_model.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

void checkModel(const Model& model) {
  for (const ModelMesh& mesh : model.meshes) {
    // Vertices are stored as flat values in threes, so a corner index is checked against size / 3.
    expectResult(mesh.vertices.size() % 3 == 0, "CHR: Eckpunkte nicht in Dreiergruppen");
    for (const ModelFace& face : mesh.faces) {
      for (const ModelCorner& corner : face.corners) {
        expectResult(corner.vertex < mesh.vertices.size() / 3, "CHR: Eckindex außerhalb");
      }
    }
  }
  const ModelTexture& texture = model.texture;
  expectResult(texture.pixels.size() == static_cast<std::size_t>(texture.width) * texture.height,
               "CHR: Texturgröße des Ergebnisses");
  expectResult(model.groups.size() == model.nodes.size(), "CHR: Gruppen und Knoten");
}

}  // namespace

int fuzzChr(const std::uint8_t* data, std::size_t size) {
  // Larger inputs are skipped because the parser takes a 32-bit size.
  if (size > UINT32_MAX) return 0;
  readerAccepts({"CHR: "}, [&] { checkModel(parseChr(data, static_cast<std::uint32_t>(size))); });
  return 0;
}

}  // namespace halvex
