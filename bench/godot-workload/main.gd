# Builds the workload (the same objects as bench/make-workload-scene) and quits after FRAMES
# frames, printing what ran and the wall time of a frame from the first frame to the last.
# Arguments after "--": SPRITES WAITERS AREAS FRAMES.
extends Node2D

const Mover = preload("res://mover.gd")
const Waiter = preload("res://waiter.gd")
const PointQuery = preload("res://point_query.gd")

var frames = 0
var frame = 0
var query = null
var started_usec = 0

func _ready():
	VisualServer.render_loop_enabled = false
	var args = OS.get_cmdline_args()
	var sprites = int(args[args.size() - 4])
	var waiters = int(args[args.size() - 3])
	var areas = int(args[args.size() - 2])
	frames = int(args[args.size() - 1])
	var camera = Camera2D.new()
	camera.current = true
	add_child(camera)
	for i in range(sprites):
		var sprite = Mover.new()
		sprite.position = Vector2(i % 100, i / 100)
		sprite.z_index = i % 7
		sprite.speed = 1 + i % 5
		sprite.phase = 0.1 * (i % 10)
		add_child(sprite)
	for i in range(waiters):
		var waiter = Waiter.new()
		waiter.period = (50 + 450 * i / (waiters - 1)) / 1000.0 if waiters > 1 else 0.05
		add_child(waiter)
	for i in range(areas):
		var area = Area2D.new()
		area.position = Vector2(i * 2, 0)
		var shape = CollisionPolygon2D.new()
		shape.polygon = PoolVector2Array([Vector2(0, 0), Vector2(1.5, 0), Vector2(1.5, 1), Vector2(0.75, 1.5), Vector2(0, 1)])
		area.add_child(shape)
		add_child(area)
	if areas > 0:
		query = PointQuery.new()
		query.width = areas * 2
		add_child(query)

func _process(_delta):
	frame += 1
	if frame == 1:
		started_usec = OS.get_ticks_usec()
	if frame >= frames:
		var wake_ups = 0
		for child in get_children():
			if child is Waiter:
				wake_ups += child.wake_ups
		var per_frame = float(OS.get_ticks_usec() - started_usec) / max(1, frames - 1)
		print("workload: %d frames, %d nodes, %d query hits, %d wake-ups, %.2f us a frame in the loop" % [frame, get_child_count(), query.hits if query else 0, wake_ups, per_frame])
		get_tree().quit()
