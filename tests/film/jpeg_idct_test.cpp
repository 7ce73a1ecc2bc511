// The vector IDCT against the plain one on blocks of the shapes the vector
// code treats apart: terms only in the upper rows, only in the left
// columns, both, a single term anywhere, and every term; one block at a
// time and two at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/film/jpeg_decoder.h"
#include "engine/film/jpeg_tables.h"

namespace halvex {
namespace {

struct BlockShape {
  std::string name;
  int rows;     // terms in rows 0..rows − 1
  int columns;  // and columns 0..columns − 1
};

void expectSameSamples(const std::int16_t* coefficients, const std::string& what) {
  std::uint8_t vector[8 * 9] = {};
  std::uint8_t plain[8 * 9] = {};
  JpegDecoder::inverseDct(coefficients, vector, 9);
  JpegDecoder::inverseDctPortable(coefficients, plain, 9);
  ASSERT_TRUE(std::equal(std::begin(vector), std::end(vector), std::begin(plain))) << what;
}

TEST(JpegIdct, VectorEqualsPlainOnEveryBlockShape) {
  const BlockShape shapes[] = {
      {"dc only", 1, 1},        {"upper rows", 4, 8},   {"left columns", 8, 4}, {"upper left", 4, 4},
      {"first row", 1, 8},      {"first column", 8, 1}, {"two by two", 2, 2},   {"upper five rows", 5, 8},
      {"left five columns", 8, 5}, {"full", 8, 8},
  };
  std::mt19937 random(96);
  for (const BlockShape& shape : shapes) {
    for (int n = 0; n < 600; ++n) {
      const int range = n < 200 ? 64 : n < 400 ? 2048 : 32768;
      std::uniform_int_distribution<int> value(-range, range - 1);
      alignas(16) std::int16_t coefficients[64] = {};
      for (int v = 0; v < shape.rows; ++v) {
        for (int u = 0; u < shape.columns; ++u) coefficients[v * 8 + u] = static_cast<std::int16_t>(value(random));
      }
      expectSameSamples(coefficients, shape.name + " block " + std::to_string(n));
    }
  }
}

// Two blocks at once (side by side where the CPU has AVX2): every pair of
// shapes, so that the parts left out for zero rows or columns are left out
// only where both blocks have them zero.
TEST(JpegIdct, PairEqualsPlainOnEveryPairOfShapes) {
  const int shapes[][2] = {{1, 1}, {4, 8}, {8, 4}, {4, 4}, {8, 8}, {2, 3}};
  std::mt19937 random(106);
  std::uniform_int_distribution<int> value(-2048, 2047);
  const auto fill = [&](std::int16_t* coefficients, const int* shape) {
    for (int i = 0; i < 64; ++i) coefficients[i] = 0;
    for (int v = 0; v < shape[0]; ++v) {
      for (int u = 0; u < shape[1]; ++u) coefficients[v * 8 + u] = static_cast<std::int16_t>(value(random));
    }
  };
  for (const auto& firstShape : shapes) {
    for (const auto& secondShape : shapes) {
      for (int n = 0; n < 50; ++n) {
        alignas(16) std::int16_t first[64];
        alignas(16) std::int16_t second[64];
        fill(first, firstShape);
        fill(second, secondShape);
        std::uint8_t pair[2][8 * 11] = {};
        std::uint8_t plain[2][8 * 11] = {};
        JpegDecoder::inverseDctPair(first, pair[0], 9, second, pair[1], 11);
        JpegDecoder::inverseDctPortable(first, plain[0], 9);
        JpegDecoder::inverseDctPortable(second, plain[1], 11);
        ASSERT_TRUE(std::equal(std::begin(pair[0]), std::end(pair[0]), std::begin(plain[0])))
            << firstShape[0] << "x" << firstShape[1] << " with " << secondShape[0] << "x" << secondShape[1];
        ASSERT_TRUE(std::equal(std::begin(pair[1]), std::end(pair[1]), std::begin(plain[1])))
            << secondShape[0] << "x" << secondShape[1] << " with " << firstShape[0] << "x" << firstShape[1];
      }
    }
  }
}

TEST(JpegIdct, VectorEqualsPlainWithOneTerm) {
  for (const int dc : {0, 40, -1024}) {
    for (int position = 1; position < 64; ++position) {
      for (const int term : {1, -1, 37, -300, 2047, -2048, 32767, -32768}) {
        alignas(16) std::int16_t coefficients[64] = {};
        coefficients[0] = static_cast<std::int16_t>(dc);
        coefficients[position] = static_cast<std::int16_t>(term);
        expectSameSamples(coefficients, "dc " + std::to_string(dc) + " term " + std::to_string(term) + " at " +
                                            std::to_string(position));
      }
    }
  }
}

// The vector code shares the even products of outputs 0..3: T[x][0] equal
// for all x, T[x][4] equal for x = 0, 3 and for 1, 2, and (T[x][2], T[x][6])
// of x = 3, 2 the negatives of those of x = 0, 1.
TEST(JpegIdct, EvenTermsShareTheirProducts) {
  const auto& t = jpegTables().idct;
  for (int x = 1; x < 4; ++x) EXPECT_EQ(t[x][0], t[0][0]) << x;
  EXPECT_EQ(t[3][4], t[0][4]);
  EXPECT_EQ(t[2][4], t[1][4]);
  EXPECT_EQ(t[3][2], -t[0][2]);
  EXPECT_EQ(t[3][6], -t[0][6]);
  EXPECT_EQ(t[2][2], -t[1][2]);
  EXPECT_EQ(t[2][6], -t[1][6]);
}

}  // namespace
}  // namespace halvex
