#pragma once
// The AI packages the backend needs, as requirement texts for the package installer.

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace provision {

inline constexpr std::array<std::string_view, 11> AI_PACKAGES = {
    "torch>=2.3",
    "torchvision>=0.18",
    "open_clip_torch>=2.24",
    "transformers>=4.44",
    "timm>=1.0",
    "einops>=0.8",
    "kornia>=0.7",
    "onnxruntime>=1.18",
    "ocrmac>=1.0",                    // macOS only
    "pyobjc-framework-Quartz>=10.0",  // macOS only
    "insightface>=0.7.3",
};

// The entries to install here, in table order: all except the macOS-only ones (those whose
// text begins with "ocrmac" or "pyobjc").
std::vector<std::string_view> platform_ai_packages(std::span<const std::string_view> table);

}  // namespace provision
