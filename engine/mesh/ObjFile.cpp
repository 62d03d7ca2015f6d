/*
 * Reads OBJ text line by line into a triangle mesh. ParseObj feeds each line to ObjReader::Line,
 * which collects positions, texture coordinates and normals and lets faces look them up, so a face
 * can use only what came before it. VertexFor turns each distinct index triple into one output
 * vertex. A bad line adds a problem and reading goes on; Finish then hands over the mesh only if
 * none were added.
 */
#include "engine/mesh/ObjFile.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

namespace engine {
namespace {

// Key of the vertex map. MeshData has a single index per vertex, so corners share a vertex only
// when all three of their indices agree.
struct Corner {
  long position = 0, texCoord = 0, normal = 0;  // 0-based; -1 when absent
  auto operator<=>(const Corner&) const = default;
};

class ObjReader {
 public:
  ObjReader(const std::string& fileName, std::vector<std::string>& problems) : fileName(fileName), problems(problems) {}

  void Line(std::string_view line, int number) {
    std::istringstream in{std::string(line)};
    std::string word;
    // Blank lines and comments end here; other unknown keywords match no branch below.
    if (!(in >> word) || word[0] == '#') return;
    if (word == "v")
      positions.push_back(Vector3(Read(in, 3, number)));
    else if (word == "vt")
      texCoords.push_back(Vector2(Read(in, 2, number)));
    else if (word == "vn")
      normals.push_back(Read(in, 3, number));
    else if (word == "f")
      Face(in, number);
  }

  bool Finish(MeshData& mesh) {
    // Compared with the count at construction, as the caller's list may already hold earlier
    // problems.
    if (problems.size() != problemsBefore) return false;
    if (corners.empty()) {
      problems.push_back(fileName + ": no faces");
      return false;
    }
    mesh = std::move(data);
    if (missingNormals) MakeNormals(mesh);
    return true;
  }

 private:
  Vector3 Read(std::istringstream& in, int count, int number) {
    Vector3 value(0);
    for (int i = 0; i < count; ++i) {
      if (!(in >> value[i]) || !std::isfinite(value[i])) {
        Problem(number, "expected " + std::to_string(count) + " numbers");
        // Line still stores this zero, so later entries keep their index and one bad line causes
        // no false range problems.
        return Vector3(0);
      }
    }
    return value;
  }

  void Problem(int number, const std::string& message) {
    problems.push_back(fileName + ":" + std::to_string(number) + ": " + message);
  }

  // One index field: 1-based, or negative counting back from the end; -1 for an empty field.
  bool Index(std::string_view field, std::size_t count, long& index, int number) {
    if (field.empty()) {
      index = -1;
      return true;
    }
    long value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value == 0) {
      Problem(number, "bad index '" + std::string(field) + "'");
      return false;
    }
    // With 8 entries so far, 3 becomes 2 and -1 becomes 7. -9 becomes -1, which the next test must
    // catch because -1 means absent.
    index = value > 0 ? value - 1 : static_cast<long>(count) + value;
    if (index < 0 || index >= static_cast<long>(count)) {
      Problem(number, "index " + std::to_string(value) + " is out of range");
      return false;
    }
    return true;
  }

  bool ParseCorner(const std::string& token, Corner& corner, int number) {
    std::string_view rest = token;
    std::string_view fields[3];
    // An empty middle field keeps its place: "5//2" gives "5", "" and "2", while "5" leaves the
    // last two empty.
    for (int i = 0; i < 3 && !rest.empty(); ++i) {
      const std::size_t slash = rest.find('/');
      fields[i] = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (fields[0].empty()) {
      Problem(number, "a face corner needs a position index");
      return false;
    }
    return Index(fields[0], positions.size(), corner.position, number) &&
           Index(fields[1], texCoords.size(), corner.texCoord, number) &&
           Index(fields[2], normals.size(), corner.normal, number);
  }

  void Face(std::istringstream& in, int number) {
    std::vector<std::uint32_t> face;
    std::string token;
    while (in >> token) {
      Corner corner;
      if (!ParseCorner(token, corner, number)) return;
      face.push_back(VertexFor(corner));
    }
    if (face.size() < 3) {
      Problem(number, "a face needs at least 3 corners");
      return;
    }
    // Fans around the first corner: 4 corners give (0, 1, 2) and (0, 2, 3).
    for (std::size_t i = 1; i + 1 < face.size(); ++i)
      data.indices.insert(data.indices.end(), {face[0], face[i], face[i + 1]});
  }

  std::uint32_t VertexFor(const Corner& corner) {
    if (auto found = corners.find(corner); found != corners.end()) return found->second;
    const auto index = static_cast<std::uint32_t>(data.positions.size());
    data.positions.push_back(positions[static_cast<std::size_t>(corner.position)]);
    data.texCoords.push_back(corner.texCoord >= 0 ? texCoords[static_cast<std::size_t>(corner.texCoord)] : Vector2(0));
    data.normals.push_back(corner.normal >= 0 ? glm::normalize(normals[static_cast<std::size_t>(corner.normal)])
                                              : Vector3(0));
    // The zero normal marks this vertex for MakeNormals, which runs only when this flag is set.
    if (corner.normal < 0) missingNormals = true;
    corners.emplace(corner, index);
    return index;
  }

  // Area-weighted face normals summed at each vertex that had none.
  static void MakeNormals(MeshData& mesh) {
    std::vector<Vector3> sums(mesh.positions.size(), Vector3(0));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
      // The cross product is twice as long as the triangle's area, so larger faces weigh more in
      // the sums.
      const Vector3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
      sums[a] += n;
      sums[b] += n;
      sums[c] += n;
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
      // A zero sum, as when every triangle at the vertex has no area, cannot be normalized; such a
      // vertex gets +y.
      if (mesh.normals[i] == Vector3(0) && glm::length(sums[i]) > 0)
        mesh.normals[i] = glm::normalize(sums[i]);
      else if (mesh.normals[i] == Vector3(0))
        mesh.normals[i] = Vector3(0, 1, 0);
    }
  }

  const std::string& fileName;
  std::vector<std::string>& problems;
  // Must stay declared after problems, because members are initialized in declaration order.
  std::size_t problemsBefore = problems.size();
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> texCoords;
  std::map<Corner, std::uint32_t> corners;
  MeshData data;
  bool missingNormals = false;
};

}  // namespace

bool ParseObj(std::string_view text, const std::string& fileName, MeshData& mesh, std::vector<std::string>& problems) {
  ObjReader reader(fileName, problems);
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Blank lines count too, so numbers match the file. A trailing carriage return is skipped as
    // white space.
    reader.Line(text.substr(start, end - start), ++number);
    start = end + 1;
  }
  return reader.Finish(mesh);
}

}  // namespace engine
