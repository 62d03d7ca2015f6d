#include "bench/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

namespace {
std::atomic<long long> allocations{0};
}

long long bench::HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

bool bench::TakePrintAllocationsOption(int& argc, char** argv) {
  char** end = std::remove_if(argv + 1, argv + argc,
                              [](const char* argument) { return std::string_view(argument) == "--print-allocations"; });
  if (end == argv + argc) return false;
  *end = nullptr;
  argc = static_cast<int>(end - argv);
  return true;
}

// GCC sees malloc behind `new` and free behind `delete` once these inline and warns that they do
// not match; they do, since both replacements are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
