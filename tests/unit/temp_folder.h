// A fresh folder under the system's temporary folder ($TMPDIR, else /tmp; on Windows %TEMP%) for one
// test, removed with everything in it when the test ends. Fixtures hold one as a member.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

class TempFolder {
public:
    TempFolder()
    {
        // Made the same way on every system the tests are built for; a name already taken is tried anew.
        std::error_code failed;
        const std::filesystem::path parent = std::filesystem::temp_directory_path(failed);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && dir.empty(); ++attempt) {
            const std::filesystem::path candidate = parent / ("driftfang-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, failed)) dir = candidate.string();
        }
        if (dir.empty()) ADD_FAILURE() << "cannot make a folder under " << parent << ": " << failed.message();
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
