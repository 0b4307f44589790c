// embed_assets <frontend folder> <output .cpp> <function name>
// Writes the AssetTable source for the frontend folder.

#include <fstream>
#include <iostream>

#include "assets/tool/asset_pack.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: embed_assets <frontend folder> <output.cpp> <function name>\n";
        return 2;
    }
    auto packed = fotivela::pack::pack_folder(argv[1]);
    if (!packed) {
        std::cerr << "embed_assets: " << packed.error() << "\n";
        return 1;
    }
    std::string source = fotivela::pack::generate_source(*packed, argv[3]);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) {
        std::cerr << "embed_assets: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
