/*
 * Writes and reads the report's rows as plain comma-separated text, and refuses a file at its
 * first fault. Reading goes from folder to file to line: the header must match exactly, each line
 * is split and counted, and its fields are then converted and checked. Faults travel back as text,
 * with "" for success. Rows are appended as they are read, so after a fault the caller's list may
 * already hold rows from before it.
 */
#include "content/balance/BalanceCsv.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace content::balance {

namespace {

// Must agree with the names in kBalanceCsvHeader, the fields ParseRow converts and the order
// WriteBalanceCsv writes.
constexpr std::size_t kColumns = 9;

// Empty fields are kept, so "1,,3" gives three and an empty line gives one. Quotes have no special
// meaning.
std::vector<std::string> SplitCommas(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// The number must fill the whole field: "12x", " 12" and an empty field fail, as does a value too
// large for T.
template <typename T>
bool ParseField(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// The shortest digits that read back as the same double, so money survives a write and a read
// unchanged.
std::string Number(double value) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::string Seconds(long long frames) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(frames) / 60.0);
  return buffer;
}

// One row from its fields, or why not.
std::string ParseRow(const std::vector<std::string>& f, BalanceRow& row) {
  // The caller has already checked that there are kColumns fields; the indexes below rely on it.
  const std::vector<std::string> names = SplitCommas(kBalanceCsvHeader);
  long long completed = 0;
  // Parsed only to check the column: the row keeps `frames`, from which the seconds were written
  // (90 frames are "1.50").
  double seconds = 0.0;
  const bool ok[kColumns] = {ParseField(f[0], row.run),         ParseField(f[1], row.seed),
                             ParseField(f[2], row.level),       ParseField(f[3], row.attempt),
                             ParseField(f[4], completed),       ParseField(f[5], row.moneyEarned),
                             ParseField(f[6], row.upgradesBought), ParseField(f[7], row.frames),
                             ParseField(f[8], seconds)};
  for (std::size_t i = 0; i < kColumns; ++i)
    if (!ok[i]) return engine::Str("'", f[i], "' in column ", names[i], " is not a number");
  if (completed != 0 && completed != 1) return engine::Str("'", f[4], "' in column completed is neither 0 nor 1");
  if (row.run < 1 || row.level < 1 || row.attempt < 1) return "run, level and try count from 1";
  row.completed = completed == 1;
  return {};
}

}  // namespace

// Three digits are a minimum, not a limit: run 1000 becomes "run-1000".
std::string RunName(int run) {
  char name[32];
  std::snprintf(name, sizeof name, "run-%03d", run);
  return name;
}

std::string WriteBalanceCsv(const std::filesystem::path& file, const std::vector<BalanceRow>& rows) {
  // Appended to the full name, so the temporary file lies in the same folder and its extension is
  // ".partial", which ReadBalanceFolders passes over.
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << kBalanceCsvHeader << '\n';
    for (const BalanceRow& r : rows)
      out << r.run << ',' << r.seed << ',' << r.level << ',' << r.attempt << ',' << (r.completed ? 1 : 0) << ','
          << Number(r.moneyEarned) << ',' << r.upgradesBought << ',' << r.frames << ','
          << Seconds(r.frames) << '\n';
    // Closing flushes the last buffered rows, so the check after it also sees a write that failed
    // late, and a file that never opened.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return engine::Str("'", file.string(), "' could not be written");
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return engine::Str("'", file.string(), "' could not be written: ", error.message());
  }
  return {};
}

std::string ReadBalanceCsv(const std::filesystem::path& file, std::vector<BalanceRow>& rows) {
  std::string why;
  const std::optional<std::string> text = engine::ReadDataFile(file, why);
  const std::string name = "'" + file.string() + "'";
  if (!text) return name + " " + why;
  std::istringstream lines(*text);
  std::string line;
  std::getline(lines, line);
  // Files with Windows line endings leave a carriage return on each line, which would spoil the
  // header comparison and the last field.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != kBalanceCsvHeader)
    return engine::Str(name, " has the columns '", line, "', not the report's '", kBalanceCsvHeader, "'");
  for (int number = 2; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitCommas(line);
    if (fields.size() != kColumns)
      return engine::Str(name, " line ", number, ": expected ", kColumns, " values, got ", fields.size());
    BalanceRow row;
    if (const std::string fault = ParseRow(fields, row); !fault.empty())
      return engine::Str(name, " line ", number, ": ", fault);
    rows.push_back(row);
  }
  return {};
}

std::string ReadBalanceFolders(const std::vector<std::filesystem::path>& folders, std::vector<BalanceRow>& rows) {
  // The first file each run was seen in. Many rows of one run in one file are normal; the same run
  // in a second file is refused.
  std::map<int, std::filesystem::path> fileOfRun;
  for (const std::filesystem::path& folder : folders) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return engine::Str("no folder '", folder.string(), "'");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      if (entry.path().extension() == ".csv") files.push_back(entry.path());
    // Tested before the empty list, since a folder that cannot be opened yields no files either.
    if (error) return engine::Str("'", folder.string(), "' cannot be read: ", error.message());
    if (files.empty()) return engine::Str("no balance CSV in '", folder.string(), "'");
    // The directory's own order is unspecified; sorting gives the same row order each time.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
      // Only the rows this file added need checking.
      const std::size_t first = rows.size();
      if (std::string fault = ReadBalanceCsv(file, rows); !fault.empty()) return fault;
      for (std::size_t i = first; i < rows.size(); ++i) {
        const auto [it, added] = fileOfRun.emplace(rows[i].run, file);
        if (!added && it->second != file)
          return engine::Str("run ", rows[i].run, " is in both '", it->second.string(), "' and '", file.string(), "'");
      }
    }
  }
  return {};
}

}  // namespace content::balance
