#pragma once
// NavMeshBuildSettings: how Recast voxelises the ground, in world units (metres) unless noted.
// Plain values, copied into the mesh it builds; the defaults suit small scenes of about 20 × 20 m
// walked by people-sized agents.
namespace engine {

struct NavMeshBuildSettings {
    float cellSize = 0.1f;  // horizontal voxel size: a third of the agent radius keeps gaps honest
    // Vertical voxel size. The mesh surface sits up to one cell above the real ground; a small
    // cell keeps that error (compensated for flat ground, see NavMesh::groundOffset) tiny.
    float cellHeight = 0.02f;
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;         // steps lower than this are walked over
    float agentMaxSlope = 45.0f;        // degrees
    float regionMinSize = 8.0f;         // cells (side of a square): smaller islands are dropped
    float regionMergeSize = 20.0f;      // cells (side of a square): smaller regions are merged
    float edgeMaxLength = 12.0f;        // longest polygon edge along the border
    float edgeMaxError = 1.3f;          // cells: how far the border may stray from the voxels
    int vertsPerPoly = 6;               // at most 6, Detour's limit
    float detailSampleDistance = 6.0f;  // cells between height samples of the detail mesh
    float detailSampleMaxError = 1.0f;  // cell heights
};

}  // namespace engine
