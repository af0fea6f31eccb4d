// A fresh folder under the system's temporary folder ($TMPDIR, else /tmp) for one test, removed
// with everything in it when the test ends. Fixtures hold one as a member.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                              std::string("/driftfang-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a folder from " << pattern;
        dir = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        const std::string file = path(name);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }

    std::string dir;
};
