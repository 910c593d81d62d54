// Every real file of the corpus loads or fails exactly as its EXPECTED.tsv says, but for
// the files the reader has learnt to read since that record was made.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "ani8parser/Ani8Parser.h"
#include "library/FileText.h"
#include "morvel.h"
#include "tests/support/TestFiles.h"

namespace {
struct TExpectation {
  std::string File;
  bool Loads;
  std::string Error;  // "Parser error in line L, colum C" for a failure
};

// Rejected in the record, read now: the 1.00 spellings, geodesic spheres, nested groups.
const std::set<std::string> kNowLoad = {
    "Cat.an8",
    "Geo_1.an8",
    "Geo_2.an8",
    "Geo_6.an8",
    "Geo_Edge_Case.an8",
    "models/skies-of-azurya_an8_flight_yuri.an8",
    "models/skies-of-azurya_an8_navhi-03.an8",
    "models/skies-of-azurya_an8_nazvhi-04.an8",
    "models/skies-of-azurya_an8_yuri.an8",
};

std::vector<TExpectation> ReadExpectations(const std::string& dir) {
  std::vector<TExpectation> rows;
  std::ifstream in(dir + "/EXPECTED.tsv");
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    TExpectation row;
    std::string outcome, error;
    std::getline(fields, row.File, '\t');
    std::getline(fields, outcome, '\t');
    std::getline(fields, error);
    row.Loads = outcome == "loads" || kNowLoad.count(row.File) != 0;
    row.Error = error.substr(0, error.find(" ["));
    rows.push_back(row);
  }
  return rows;
}
}  // namespace

TEST(Corpus, EveryFileLoadsOrFailsAsExpected) {
  const std::string dir = CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus folder";
  const auto rows = ReadExpectations(dir);
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.File);
    const std::string path = dir + "/" + row.File;
    An8Scene scene = an8Load(path.c_str());
    EXPECT_EQ(scene != nullptr, row.Loads);
    an8Release(scene);
    if (row.Loads) continue;
    // The failure is the reader's parse error at the expected place.
    try {
      TAni8File file(path);
      ADD_FAILURE() << "loaded";
    } catch (const EParserError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.substr(0, message.find('\r')), row.Error);
    }
  }
}
