# WorkloadMover: a small circle each frame; the radius doubles while the primary button is held.
extends Sprite

var radius = 0.5
var speed = 1.0
var phase = 0.0
var centre = Vector2()

func _ready():
	centre = position

func _process(delta):
	var held = Input.is_mouse_button_pressed(BUTTON_LEFT)
	phase += speed * delta
	var reach = radius * 2 if held else radius
	position = Vector2(centre.x + reach * cos(phase), centre.y + reach * sin(phase))
