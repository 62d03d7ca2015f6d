# WorkloadPointQuery: one 2D point query per physics step at a point sweeping the areas.
extends Node2D

var width = 10.0
var hits = 0
var x = 0.0

func _physics_process(_delta):
	x = 0.0 if x + 0.37 > width else x + 0.37
	var found = get_world_2d().direct_space_state.intersect_point(Vector2(x, 0.5), 1, [], 0x7FFFFFFF, true, true)
	if not found.empty():
		hits += 1
