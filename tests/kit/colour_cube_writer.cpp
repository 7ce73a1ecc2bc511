#include "tests/kit/colour_cube_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kit {
namespace {

int widened(int v6) { return (v6 << 2) | (v6 >> 4); }

int squared(int v) { return v * v; }

int floorDiv(int a, int b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

struct Parabola {
  int blue;    // where it is lowest
  int height;  // red and green part of the distance
  int index;   // palette index
};

// The first blue value from which p is nearer than q (or equally near with
// a lower index); q.blue < p.blue. Nearer means p.height + (B − p.blue)²
// below q.height + (B − q.blue)²; the difference grows with B.
int firstWin(const Parabola& q, const Parabola& p) {
  const int k = (p.height + squared(p.blue)) - (q.height + squared(q.blue));
  const int w = 2 * (p.blue - q.blue);
  const int last = floorDiv(k, w);  // the largest B with w·B ≤ k
  return (w * last == k && p.index < q.index) ? last : last + 1;
}

}  // namespace

// For one red and green the distance to entry i is a parabola in blue:
// height_i + (B − blue_i)². The nearest entries along all blues form the
// parabolas' lower envelope, built in one pass over the entries sorted by
// blue. Comparing (distance, index) throughout keeps the lowest index among
// equally near entries.
Bytes colourCubeOf(const Bytes& palette) {
  if (palette.size() < 768) throw std::invalid_argument("kit: palette shorter than 768 bytes");
  std::array<int, 256> order;
  for (int i = 0; i < 256; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&palette](int a, int b) { return palette[3 * a + 2] < palette[3 * b + 2]; });

  Bytes cube(262144);
  std::vector<Parabola> entries;
  std::vector<Parabola> envelope;
  std::vector<int> starts;
  for (int r6 = 0; r6 < 64; ++r6) {
    for (int g6 = 0; g6 < 64; ++g6) {
      const int red = widened(r6);
      const int green = widened(g6);
      // One parabola per blue value: the lowest, of equal ones the first.
      entries.clear();
      for (const int i : order) {
        const Parabola p{palette[3 * i + 2], squared(palette[3 * i] - red) + squared(palette[3 * i + 1] - green), i};
        if (!entries.empty() && entries.back().blue == p.blue) {
          Parabola& kept = entries.back();
          if (p.height < kept.height || (p.height == kept.height && p.index < kept.index)) kept = p;
        } else {
          entries.push_back(p);
        }
      }
      envelope.clear();
      starts.clear();
      for (const Parabola& p : entries) {
        int start = -1000000;
        while (!envelope.empty()) {
          start = firstWin(envelope.back(), p);
          if (start > starts.back()) break;
          envelope.pop_back();
          starts.pop_back();
          start = -1000000;
        }
        envelope.push_back(p);
        starts.push_back(start);
      }
      std::size_t k = 0;
      for (int b6 = 0; b6 < 64; ++b6) {
        const int blue = widened(b6);
        while (k + 1 < envelope.size() && starts[k + 1] <= blue) ++k;
        cube[static_cast<std::size_t>(r6) * 4096 + static_cast<std::size_t>(g6) * 64 + b6] =
            static_cast<std::uint8_t>(envelope[k].index);
      }
    }
  }
  return cube;
}

}  // namespace kit
