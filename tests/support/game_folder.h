// A fresh temporary game folder for one test: the built data set linked in
// (folder form, which opens faster than AES entries), its own "./system", made
// the working folder for the test's life.
#pragma once

#include <string>

class TempGameFolder {
 public:
  // `withData` links the data set and writes the pack settings for the folder form.
  explicit TempGameFolder(bool withData = true);
  ~TempGameFolder();
  TempGameFolder(const TempGameFolder&) = delete;
  TempGameFolder& operator=(const TempGameFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Absolute path of a file inside the folder.
  std::string File(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
  std::string previousFolder_;
};

// The built game folder (build/game) holding the data set.
std::string BuiltGameFolder();

// The folder the test process was started in; the process itself works in an
// empty folder of its own from start-up on.
std::string TestStartFolder();
