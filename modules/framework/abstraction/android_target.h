#pragma once

namespace modules::general::abstraction {

// The store a build is made for; it decides which module services the start-up queue brings up.
enum class AndroidTarget { None = 0, GooglePlay = 1, Amazon = 2, Samsung = 3, Huawei = 4 };

}  // namespace modules::general::abstraction
